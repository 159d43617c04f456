#pragma once

#include "settings/FeatureSettingsDestination.h"
#include "settings/SettingsItemID.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One row of the settings sidebar: a page, or a section of a page under it.
struct SettingsSidebarItem {
    using ID = SettingsItemID;

    ID id;
    // What a click on the row asks the router for.
    FeatureSettingsDestination destination;
    QString title;
    // The symbol shown in the row.
    QString icon;

    bool operator==(const SettingsSidebarItem&) const = default;
};

// A titled group of sidebar rows; the id is the group's place in the sidebar layout.
struct SettingsSidebarSection {
    int id = 0;
    QString title;
    QList<SettingsSidebarItem> items;

    bool operator==(const SettingsSidebarSection&) const = default;
};
