#pragma once

#include "core/features/AppFeature.h"
#include "core/localization/AppLanguage.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>
#include <optional>

namespace platform {
class UserDefaults;
}
struct FeatureHubStrings;
struct PermissionTexts;
struct Strings;

// The decisions of the feature hub's rows and cards: what a row says and offers, and the texts and
// figures the page composes from the catalogue.
namespace FeatureHubSupport {

// One permission in a row's popover.
struct PermissionEntry {
    QString symbol;
    QString name;

    bool operator==(const PermissionEntry&) const = default;
};

struct Row {
    AppFeature feature = AppFeature::switcher;
    QString title;
    QString description;
    // The title with the island's or a beta feature's suffix, for assistive technologies.
    QString accessibilityTitle;
    bool installed = false;
    // The text part opens the feature's own settings page.
    bool isLink = false;
    // Why the switch is disabled; nothing while it can be used.
    std::optional<QString> blockedReason;
    // The label of the disabled switch: the accessibility title and the reason.
    QString blockedLabel;
    bool showsExperimentalBadge = false;
    bool showsBetaBadge = false;
    // "Permissions" when the feature needs some, else its energy text.
    QString metadataTitle;
    // The permissions' names and the energy text, one a line: the tooltip of the metadata button.
    QString metadataSummary;
    QList<PermissionEntry> permissions;
    QStringList energySymbols;
    QString energyText;

    bool operator==(const Row&) const = default;
};

// The texts of one language the rows are made of.
struct Texts {
    AppLanguage language;
    const Strings& strings;
    const FeatureHubStrings& hub;
    const PermissionTexts& permissions;
};

Row row(AppFeature feature, const Texts& texts, const platform::UserDefaults& defaults);

// The symbols that draw an energy profile, left to right.
QStringList energySymbols(FeatureEnergyProfile profile);
// The symbol of a group's header; the island's group shows the island's own symbol.
QString groupSymbol(FeatureGroup group, const platform::UserDefaults& defaults);

// For the island, its installed extensions in case order; nothing for any other feature.
QList<AppFeature> installedExtensions(AppFeature feature, const std::function<bool(AppFeature)>& isAvailable);
// The question asked before the island goes while extensions are installed.
QString extensionsAlertMessage(const FeatureHubStrings& hub, const QStringList& extensionTitles);

// The bundles in order, as {preset, name, description, symbol}, for the hub and the wizard.
QVariantList presetEntries(const FeatureHubStrings& hub);

// "3 of 72 features installed".
QString activeCountText(const FeatureHubStrings& hub, int installed, int total);
// A group header's count, "3/7".
QString groupCountText(int installed, int total);
// The share bar's value and total: never above the total, never dividing by zero.
double shareValue(int installed, int total);
double shareTotal(int total);

} // namespace FeatureHubSupport
