#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsPage.h"
#include "shortcuts/GlobalShortcutRole.h"

#include <QtCore/QString>
#include <array>
#include <optional>

// The tiles of the panel's utilities list, in their default order. A case's raw value is its name.
enum class UtilityPanelItem {
    screenshot,
    quickLauncher,
    appUpdates,
    cleaner,
    homebrew,
    media,
    clipboard,
    windowLayout,
    uninstaller,
    cleanURL,
    cleaning,
    screenOCR,
    colorPicker,
    cameraPreview,
    scratchpad,
    commandBar,
    screenRecorder,
    portManager,
};

inline constexpr std::array<UtilityPanelItem, 18> allUtilityPanelItems = {
    UtilityPanelItem::screenshot,    UtilityPanelItem::quickLauncher, UtilityPanelItem::appUpdates,
    UtilityPanelItem::cleaner,       UtilityPanelItem::homebrew,      UtilityPanelItem::media,
    UtilityPanelItem::clipboard,     UtilityPanelItem::windowLayout,  UtilityPanelItem::uninstaller,
    UtilityPanelItem::cleanURL,      UtilityPanelItem::cleaning,      UtilityPanelItem::screenOCR,
    UtilityPanelItem::colorPicker,   UtilityPanelItem::cameraPreview, UtilityPanelItem::scratchpad,
    UtilityPanelItem::commandBar,    UtilityPanelItem::screenRecorder, UtilityPanelItem::portManager,
};

QString rawValue(UtilityPanelItem item);
std::optional<UtilityPanelItem> utilityPanelItemFromRaw(const QString& raw);

// What a tile does: start its tool (after closing the popover, except cleaning mode) or open its
// tool page inside the section.
enum class UtilityTileKind { startsTool, opensPage };

struct UtilityTileFacts {
    AppFeature feature;
    // The setting that shows or hides the tile (a Bool, registered true).
    QString visibilityKey;
    QString symbol;
    UtilityTileKind kind;
    // Seconds between closing the popover and starting the tool; none: started at once, the
    // popover left alone (cleaning mode).
    std::optional<double> startDelay;
    std::optional<GlobalShortcutRole> shortcutRole;
    // The settings page of the tool page (for the footer's Settings button while it is open).
    std::optional<SettingsPage> hostedSettingsPage;
    // The tool page keeps the popover open while shown (all but Homebrew's).
    bool pageKeepsPopoverOpen = false;
};

UtilityTileFacts facts(UtilityPanelItem item);
