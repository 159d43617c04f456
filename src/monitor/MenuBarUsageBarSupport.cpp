#include "monitor/MenuBarUsageBarSupport.h"

#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace MenuBarUsageBarSupport {
namespace {

double percentOf(double fraction) {
    if (!std::isfinite(fraction) || fraction < 0)
        return 0;
    return std::min(fraction, 1.0) * 100;
}

} // namespace

Thresholds thresholds(qint64 medium, qint64 high) {
    const qint64 m = medium < 2 ? 1 : (medium >= 100 ? 99 : medium);
    const qint64 h = std::min<qint64>(std::max(high, m + 1), 100);
    return {static_cast<int>(m), static_cast<int>(h)};
}

Level level(double fraction, qint64 mediumPercent, qint64 highPercent) {
    const Thresholds t = thresholds(mediumPercent, highPercent);
    const double percent = percentOf(fraction);
    if (percent >= t.high)
        return Level::critical;
    if (percent >= t.medium)
        return Level::elevated;
    return Level::normal;
}

Level currentLevel(double fraction, const platform::UserDefaults& defaults) {
    return level(fraction, defaults.integerValue(DefaultsKey::menuBarUsageBarMediumThreshold),
                 defaults.integerValue(DefaultsKey::menuBarUsageBarHighThreshold));
}

QString levelKey(Level level) {
    switch (level) {
    case Level::normal: return DefaultsKey::menuBarUsageBarNormalColor;
    case Level::elevated: return DefaultsKey::menuBarUsageBarElevatedColor;
    case Level::critical: return DefaultsKey::menuBarUsageBarCriticalColor;
    }
    return {};
}

QString defaultColor(Level level) {
    switch (level) {
    case Level::normal: return defaultNormalColor;
    case Level::elevated: return defaultElevatedColor;
    case Level::critical: return defaultCriticalColor;
    }
    return defaultNormalColor;
}

QString currentColorHex(Level level, const platform::UserDefaults& defaults) {
    if (const auto stored = normalizedColorHex(defaults.stringValue(levelKey(level)).value_or(QString())))
        return *stored;
    return *normalizedColorHex(defaultColor(level));
}

std::optional<QString> normalizedColorHex(const QString& text) {
    QString t = text.trimmed().toUpper();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    if (t.size() != 6)
        return std::nullopt;
    for (const QChar c : t)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    return QLatin1Char('#') + t;
}

QString sanitizedColorHex(const std::optional<QString>& text, const QString& fallback) {
    if (text)
        if (const auto value = normalizedColorHex(*text))
            return *value;
    if (const auto value = normalizedColorHex(fallback))
        return *value;
    return defaultNormalColor;
}

RGB rgb(const std::optional<QString>& text, const QString& fallback) {
    bool ok = false;
    uint value = sanitizedColorHex(text, fallback).mid(1).toUInt(&ok, 16);
    if (!ok)
        value = 0;
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

QString hex(double red, double green, double blue) {
    const auto component = [](double c) {
        if (!std::isfinite(c) || c < 0)
            return 0;
        return static_cast<int>(std::round(std::min(c, 1.0) * 255));
    };
    return QString::asprintf("#%02X%02X%02X", component(red), component(green), component(blue));
}

int fillLevel(double fraction, int steps) {
    if (steps < 1)
        return 0;
    const double f = (!std::isfinite(fraction) || fraction < 0) ? 0 : std::min(fraction, 1.0);
    return static_cast<int>(std::round(f * steps));
}

double clampedFraction(double fraction) {
    if (!std::isfinite(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

std::optional<double> memoryFraction(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total) {
    if (!used || !total || *total == 0)
        return std::nullopt;
    const double fraction = static_cast<double>(*used) / static_cast<double>(*total);
    if (!std::isfinite(fraction))
        return 0.0;
    return fraction >= 1 ? 1.0 : fraction;
}

} // namespace MenuBarUsageBarSupport
