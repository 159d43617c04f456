#pragma once

#include <QtCore/QString>
#include <optional>

// When a battery's time to empty is worth showing, and its short text. Pure.
namespace BatteryTimeSupport {

// Minutes to empty as seconds: only on battery power, and only from 1 minute to just under a week.
std::optional<double> remainingSeconds(std::optional<qint64> timeToEmptyMinutes, bool externalConnected,
                                       bool isCharging);

// "1h 2m"; at least one minute; none for a time that is not a positive number.
std::optional<QString> formatted(double seconds);

} // namespace BatteryTimeSupport
