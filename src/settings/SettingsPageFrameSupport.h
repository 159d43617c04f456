#pragma once

#include "core/localization/AppLanguage.h"
#include "input/SuperKeySource.h"
#include "settings/SettingsSidebarItem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

struct Strings;

// The frame of the page the settings window shows: its heading and the sections it holds, each
// marked with its anchor so that a request can bring it into view. A section lists the installed
// features that own it; what each feature puts inside comes with that feature.
namespace SettingsPageFrameSupport {

using IsAvailable = std::function<bool(AppFeature)>;

struct Row {
    QString title;
    QString icon;

    bool operator==(const Row&) const = default;
};

struct Section {
    SettingsSectionAnchor anchor;
    QList<Row> rows;

    bool operator==(const Section&) const = default;
};

struct Frame {
    SettingsPage page = SettingsPage::general;
    QString title;
    // The line under the title, where the page has one.
    QString description;
    QList<Section> sections;
};

// The sections of the general page that are pages of their own in the sidebar.
bool isGeneralToolAnchor(SettingsSectionAnchor anchor);
// The general page shows one tool's section alone when the destination names that tool and a
// sidebar row leads exactly there.
std::optional<SettingsSectionAnchor> generalToolAnchor(const FeatureSettingsDestination& destination,
                                                       const QList<SettingsSidebarItem>& sidebarItems);

Frame frame(const FeatureSettingsDestination& destination, const QList<SettingsSidebarItem>& sidebarItems,
            const IsAvailable& isAvailable, const Strings& strings, AppLanguage language, SuperKeySource superKeySource);

} // namespace SettingsPageFrameSupport
