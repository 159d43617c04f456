#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace platform {
class UserDefaults;
}

// How full a usage bar is, which load level a reading is in (two user thresholds) and the colour
// of each level (three user colours written "#RRGGBB"). Pure apart from reading the defaults.
namespace MenuBarUsageBarSupport {

enum class Level { normal, elevated, critical };

struct RGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RGB&) const = default;
};

inline const QString defaultNormalColor = QStringLiteral("#64D2FF");
inline const QString defaultElevatedColor = QStringLiteral("#FFD60A");
inline const QString defaultCriticalColor = QStringLiteral("#FF453A");
inline constexpr int defaultMediumThreshold = 70;
inline constexpr int defaultHighThreshold = 90;

struct Thresholds {
    int medium = defaultMediumThreshold;
    int high = defaultHighThreshold;
    bool operator==(const Thresholds&) const = default;
};

// Medium into 1...99, high above medium and at most 100.
Thresholds thresholds(qint64 medium, qint64 high);
Level level(double fraction, qint64 mediumPercent = defaultMediumThreshold, qint64 highPercent = defaultHighThreshold);
Level currentLevel(double fraction, const platform::UserDefaults& defaults);
QString currentColorHex(Level level, const platform::UserDefaults& defaults);
QString levelKey(Level level);
QString defaultColor(Level level);

// "#RRGGBB" in upper case, from a text with optional white space and "#"; none for anything else.
std::optional<QString> normalizedColorHex(const QString& text);
QString sanitizedColorHex(const std::optional<QString>& text, const QString& fallback);
RGB rgb(const std::optional<QString>& text, const QString& fallback);
QString hex(double red, double green, double blue);

// Filled steps of `steps`; a fraction that is not finite counts as empty.
int fillLevel(double fraction, int steps);
double clampedFraction(double fraction);
std::optional<double> memoryFraction(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total);

} // namespace MenuBarUsageBarSupport
