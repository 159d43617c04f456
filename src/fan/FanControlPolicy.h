#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

// Which fan figures the controller's keys may be trusted for.
namespace FanControlPolicy {

// The most fans a machine is taken to have.
inline constexpr int maximumFans = 8;
// Speeds above this many revolutions per minute are not real readings.
inline constexpr double maximumSpeed = 20000;

// The number of fans from the fan-count key: a whole number 1...8 (within 0.001), else none.
std::optional<int> fanCount(double value);
// The speeds, when there is one reading per expected fan (1...8) and each is a number from 0 to
// the maximum speed; else none.
std::optional<QList<double>> telemetryReadings(int expectedCount, const QList<std::optional<double>>& readings);
// "1200/1350": each speed rounded, joined by "/"; none for no speeds or any implausible one.
std::optional<QString> menuBarValue(const QList<double>& speeds);

} // namespace FanControlPolicy
