#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

// What one row of the panel's own sections shows, decided before the view draws it: its texts and
// symbol, whether it needs attention, and which permission and accessory actions its small
// buttons run (named by the section; empty when the row has none).
struct PanelRowContent {
    QString id;
    QString title;
    QString caption;
    QString symbol;
    bool needsAttention = false;
    QString permissionTitle;
    QString permissionAction;
    QString accessoryTitle;
    QString accessorySymbol;
    QString accessoryAction;
    QString shortcutHint;
    // An on/off row and its switch.
    bool isToggle = false;
    bool isOn = false;

    // The row for the view: these fields under their names, with "hasPermissionAction" and
    // "hasAccessoryAction".
    QVariantMap toMap() const;
    friend bool operator==(const PanelRowContent&, const PanelRowContent&) = default;
};
