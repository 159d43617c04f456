#pragma once

#include "core/features/AppFeature.h"
#include "settings/FeatureSettingsDestination.h"
#include "settings/SettingsItemID.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// One entry of the settings search list: a page, a feature's settings or a section, with the
// words that find it.
struct SettingsSearchItem {
    using ID = SettingsItemID;

    ID id = ID::page(SettingsPage::general);
    FeatureSettingsDestination destination;
    QString title;
    QString icon;
    QStringList keywords;
    // The feature of each keyword; may be shorter than `keywords`, a missing entry counts as none.
    QList<std::optional<AppFeature>> keywordFeatures;
    // The feature that must be installed for the entry to lead to its own destination.
    std::optional<AppFeature> feature;

    bool operator==(const SettingsSearchItem&) const = default;
};
