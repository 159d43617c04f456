#include "fan/FanControlPolicy.h"

#include <QtCore/QStringList>
#include <cmath>

namespace FanControlPolicy {

namespace {
bool plausibleSpeed(double rpm) { return std::isfinite(rpm) && rpm >= 0 && rpm <= maximumSpeed; }
} // namespace

std::optional<int> fanCount(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::round(value);
    if (std::abs(value - whole) > 0.001 || whole < 1 || whole > maximumFans)
        return std::nullopt;
    return int(whole);
}

std::optional<QList<double>> telemetryReadings(int expectedCount, const QList<std::optional<double>>& readings) {
    if (expectedCount < 1 || expectedCount > maximumFans || readings.size() != expectedCount)
        return std::nullopt;
    QList<double> speeds;
    for (const std::optional<double>& reading : readings) {
        if (!reading || !plausibleSpeed(*reading))
            return std::nullopt;
        speeds.append(*reading);
    }
    return speeds;
}

std::optional<QString> menuBarValue(const QList<double>& speeds) {
    if (speeds.isEmpty())
        return std::nullopt;
    QStringList parts;
    for (const double rpm : speeds) {
        if (!plausibleSpeed(rpm))
            return std::nullopt;
        parts.append(QString::number(std::llround(rpm)));
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace FanControlPolicy
