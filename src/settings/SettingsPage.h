#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The pages of the settings window, in sidebar order.
enum class SettingsPage {
    general,
    features,
    energy,
    monitor,
    mouse,
    switcher,
    dock,
    keyDebounce,
    superKey,
    cutPaste,
    autoQuit,
    quitProtection,
    cleaner,
    uninstaller,
    urlCleaner,
    homebrew,
    appUpdates,
    media,
    clipboard,
    windowLayout,
    shelf,
    quickTools,
    textSnippets,
    screenshot,
    radialMenu,
    commandBar,
    killProcess,
    portManager,
    notch,
    shortcuts,
    advanced,
    about,
    releaseNotes,
    support,
};

inline constexpr std::size_t settingsPageCount = 34;
extern const std::array<SettingsPage, settingsPageCount> allSettingsPages;

QString rawValue(SettingsPage page);
std::optional<SettingsPage> settingsPageFromRaw(const QString& raw);
