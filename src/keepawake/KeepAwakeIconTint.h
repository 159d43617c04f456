#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

// The colour of the keep-awake menu-bar icon. A tint's raw value is its case name.
enum class KeepAwakeIconTint { orange, green, blue, purple, pink, none };

inline constexpr std::array<KeepAwakeIconTint, 6> allKeepAwakeIconTints = {
    KeepAwakeIconTint::orange, KeepAwakeIconTint::green, KeepAwakeIconTint::blue,
    KeepAwakeIconTint::purple, KeepAwakeIconTint::pink,   KeepAwakeIconTint::none,
};

QString rawValue(KeepAwakeIconTint tint);
// The tint with exactly that raw value; nothing for any other text.
std::optional<KeepAwakeIconTint> keepAwakeIconTintFromRaw(const QString& raw);

// The colour the icon is painted in; nothing for `none`, whose icon stays a template image and
// takes the menu bar's text colour. The colours are the standard system orange, green, blue,
// purple and pink as sRGB, in their light-appearance values: orange #FF9500, green #28CD41,
// blue #007AFF, purple #AF52DE, pink #FF2D55.
std::optional<QColor> tintColor(KeepAwakeIconTint tint);

// The stored choice ("keepAwakeIconTint"); `orange` when nothing usable is stored.
// Never writes the setting back.
KeepAwakeIconTint currentKeepAwakeIconTint(const platform::UserDefaults& defaults);
KeepAwakeIconTint currentKeepAwakeIconTint(); // the standard defaults
