#pragma once

#include "settings/SettingsPage.h"

#include <QtCore/QString>
#include <array>
#include <optional>

// The named sections inside settings pages that the window can scroll to.
enum class SettingsSectionAnchor {
    panelConfiguration,
    mixer,
    audioPriority,
    musicBlocking,
    keepAwake,
    brightness,
    extraBrightness,
    bluetoothSleep,
    scrollDirection,
    focusFollowsMouse,
    smoothScroll,
    mouseAcceleration,
    mouseNavigation,
    mouseButtonShortcuts,
    middleClick,
    mouseClickDebounce,
    switcher,
    dock,
    dockClick,
    finderCutPaste,
    finderRename,
    clipboardHistory,
    pastePlain,
    quickLauncher,
    quickToggles,
    screenshot,
    screenRecorder,
    colorPicker,
    screenOCR,
    micMute,
    cameraPreview,
    wallpaper,
    scratchpad,
    cleaningMode,
    soundOutputSwitcher,
    keyboardBrightnessShortcuts,
    fanControl,
    windowMaximizer,
};

inline constexpr std::size_t settingsSectionAnchorCount = 38;
extern const std::array<SettingsSectionAnchor, settingsSectionAnchorCount> allSettingsSectionAnchors;

QString rawValue(SettingsSectionAnchor anchor);
// Exact, case-sensitive match of a raw value; nothing otherwise.
std::optional<SettingsSectionAnchor> settingsSectionAnchorFromRaw(const QString& raw);
// The page the section lies on.
SettingsPage page(SettingsSectionAnchor anchor);
