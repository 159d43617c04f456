#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

namespace ScreenshotSupport {

// The eight annotation colours, stored by raw value (the case name).
enum class ColorID { red, orange, yellow, green, blue, purple, black, white };

inline constexpr std::array<ColorID, 8> allColorIDs = {
    ColorID::red, ColorID::orange, ColorID::yellow, ColorID::green,
    ColorID::blue, ColorID::purple, ColorID::black, ColorID::white,
};

QString rawValue(ColorID color);
// The colour with exactly that raw value (case-sensitive); nothing for any other text.
std::optional<ColorID> colorIDFromRaw(const QString& raw);

} // namespace ScreenshotSupport
