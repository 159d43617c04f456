#pragma once

#include "core/localization/AppearanceStrings.h"

#include <QtCore/QString>
#include <array>
#include <optional>

// The look the user chose for the application: the desktop's, or always light or dark.
enum class AppAppearance { system, light, dark };

namespace AppAppearanceSupport {

inline constexpr std::array allCases{AppAppearance::system, AppAppearance::light, AppAppearance::dark};
inline constexpr AppAppearance fallback = AppAppearance::system;

// The stored text: "system", "light" or "dark".
QString rawValue(AppAppearance appearance);
// Exactly one of the three stored texts (case-sensitive); nothing otherwise.
std::optional<AppAppearance> fromRaw(const QString& text);
// "light" and "dark" give their case; anything else, a missing value included, gives system.
AppAppearance sanitized(const std::optional<QString>& text);
// The case's title in a language's appearance texts.
QString title(AppAppearance appearance, const AppearanceStrings& strings);

} // namespace AppAppearanceSupport
