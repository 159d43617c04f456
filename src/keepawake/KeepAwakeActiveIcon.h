#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

// The menu-bar icon shown while a keep-awake session runs. A style's raw value is its case name.
enum class KeepAwakeActiveIcon { quorvelle, coffee, eye, moon, light };

inline constexpr std::array<KeepAwakeActiveIcon, 5> allKeepAwakeActiveIcons = {
    KeepAwakeActiveIcon::quorvelle, KeepAwakeActiveIcon::coffee, KeepAwakeActiveIcon::eye,
    KeepAwakeActiveIcon::moon, KeepAwakeActiveIcon::light,
};

QString rawValue(KeepAwakeActiveIcon icon);
// The style with exactly that raw value; nothing for any other text.
std::optional<KeepAwakeActiveIcon> keepAwakeActiveIconFromRaw(const QString& raw);

// The symbol drawn for the style; nothing for `quorvelle`, which draws the application's mark.
std::optional<QString> systemSymbolName(KeepAwakeActiveIcon icon);
// Points by which the symbol sits lower in the menu-bar icon, so that glyphs with a heavy base
// (the saucer, the bulb's screw) look centred beside the others.
double menuBarDrop(KeepAwakeActiveIcon icon);

// The stored choice ("keepAwakeActiveIcon"); `quorvelle` when nothing usable is stored.
// Never writes the setting back.
KeepAwakeActiveIcon currentKeepAwakeActiveIcon(const platform::UserDefaults& defaults);
KeepAwakeActiveIcon currentKeepAwakeActiveIcon(); // the standard defaults
