#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsPage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>

// The switches of the panel's quick controls, in their default order (one order across the three
// categories). A case's raw value is its name.
enum class ControlPanelItem {
    mouseScroll,
    focusFollowsMouse,
    mouseAcceleration,
    mouseNavigation,
    switcher,
    cutPaste,
    autoQuit,
    shelf,
    windowMaximize,
    dockPreview,
    keyDebounce,
    dockClick,
    dockClickHide,
    dockClickCycle,
    middleClick,
    textSnippets,
    radialMenu,
    mouseButtonShortcuts,
    superKey,
    mouseClickDebounce,
    notch,
};

inline constexpr std::array<ControlPanelItem, 21> allControlPanelItems = {
    ControlPanelItem::mouseScroll,  ControlPanelItem::focusFollowsMouse, ControlPanelItem::mouseAcceleration,
    ControlPanelItem::mouseNavigation, ControlPanelItem::switcher,    ControlPanelItem::cutPaste,
    ControlPanelItem::autoQuit,     ControlPanelItem::shelf,             ControlPanelItem::windowMaximize,
    ControlPanelItem::dockPreview,  ControlPanelItem::keyDebounce,       ControlPanelItem::dockClick,
    ControlPanelItem::dockClickHide, ControlPanelItem::dockClickCycle,   ControlPanelItem::middleClick,
    ControlPanelItem::textSnippets, ControlPanelItem::radialMenu,        ControlPanelItem::mouseButtonShortcuts,
    ControlPanelItem::superKey,     ControlPanelItem::mouseClickDebounce, ControlPanelItem::notch,
};

// The three groups of switches, in their fixed display order.
enum class ControlCategory { windows, inputDevices, files };

inline constexpr std::array<ControlCategory, 3> allControlCategories = {
    ControlCategory::windows, ControlCategory::inputDevices, ControlCategory::files};

QString rawValue(ControlPanelItem item);
std::optional<ControlPanelItem> controlPanelItemFromRaw(const QString& raw);
QString rawValue(ControlCategory category);
std::optional<ControlCategory> controlCategoryFromRaw(const QString& raw);
// The setting that keeps the category open (a Bool, registered false).
QString expandedKey(ControlCategory category);

struct ControlRowFacts {
    ControlCategory category;
    // The feature that offers the switch; its services re-read their settings after a change.
    AppFeature feature;
    // The settings the switch writes: one, or both scroll directions for the mouse-scroll row.
    QStringList switchKeys;
    // The setting that shows or hides the row (a Bool, registered true).
    QString visibilityKey;
    QString symbol;
    // The settings page its "manage" button opens.
    std::optional<SettingsPage> settingsPage;
};

ControlRowFacts facts(ControlPanelItem item);
