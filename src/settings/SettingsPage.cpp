#include "settings/SettingsPage.h"

#include <QtCore/QStringView>

namespace {

constexpr std::array<const char16_t*, settingsPageCount> pageNames = {
    u"general",      u"features",   u"energy",       u"monitor",      u"mouse",      u"switcher",       u"dock",
    u"keyDebounce",  u"superKey",   u"cutPaste",     u"autoQuit",     u"quitProtection", u"cleaner",    u"uninstaller",
    u"urlCleaner",   u"homebrew",   u"appUpdates",   u"media",        u"clipboard",  u"windowLayout",   u"shelf",
    u"quickTools",   u"textSnippets", u"screenshot", u"radialMenu",   u"commandBar", u"killProcess",    u"portManager",
    u"notch",        u"shortcuts",  u"advanced",     u"about",        u"releaseNotes", u"support",
};

} // namespace

const std::array<SettingsPage, settingsPageCount> allSettingsPages = [] {
    std::array<SettingsPage, settingsPageCount> pages{};
    for (std::size_t index = 0; index < settingsPageCount; ++index)
        pages[index] = static_cast<SettingsPage>(index);
    return pages;
}();

QString rawValue(SettingsPage page) { return QStringView(pageNames[static_cast<std::size_t>(page)]).toString(); }

std::optional<SettingsPage> settingsPageFromRaw(const QString& raw) {
    for (std::size_t index = 0; index < settingsPageCount; ++index) {
        if (raw == QStringView(pageNames[index]))
            return static_cast<SettingsPage>(index);
    }
    return std::nullopt;
}
