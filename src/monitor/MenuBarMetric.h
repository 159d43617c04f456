#pragma once

#include "core/features/AppFeature.h"
#include "panel/MetricDetailKind.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}
struct Strings;

// The readings the menu bar can show. A metric's raw value is its case name.
enum class MenuBarMetric {
    cpu,
    gpu,
    memory,
    cpuTemperature,
    gpuTemperature,
    batteryTemperature,
    network,
    diskUsage,
    diskActivity,
    battery,
    batteryTime,
    peripheralBattery,
    power,
    fanSpeed,
    connectedDevices,
};

namespace MenuBarMetricSupport {

using M = MenuBarMetric;
inline constexpr std::array<MenuBarMetric, 15> allCases{
    M::cpu,     M::gpu,     M::memory,      M::cpuTemperature, M::gpuTemperature,    M::batteryTemperature,
    M::network, M::diskUsage, M::diskActivity, M::battery,      M::batteryTime,       M::peripheralBattery,
    M::power,   M::fanSpeed, M::connectedDevices,
};
// Each temperature after its usage reading, the machine's battery before peripherals.
inline constexpr std::array<MenuBarMetric, 15> defaultOrder{
    M::cpu,     M::cpuTemperature, M::gpu,          M::gpuTemperature,   M::memory,
    M::battery, M::batteryTime,    M::batteryTemperature, M::peripheralBattery, M::network,
    M::diskUsage, M::diskActivity, M::connectedDevices,   M::power,       M::fanSpeed,
};

// What the machine has, which some metrics need.
struct Hardware {
    bool internalBattery = false;
    bool fanTelemetry = false;
    // This machine, as the power sampler and the monitor engine find it.
    static Hardware current();
};

QString rawValue(MenuBarMetric metric);
std::optional<MenuBarMetric> fromRaw(const QString& raw);
// The title in the current interface language; the fan, battery-time and connected-devices titles
// come from their own catalogs.
QString title(MenuBarMetric metric, const Strings& strings);
QString symbolName(MenuBarMetric metric);
AppFeature feature(MenuBarMetric metric);
QString defaultsKey(MenuBarMetric metric);
bool isAvailableOnHardware(MenuBarMetric metric, const Hardware& hardware);
// The monitor page a click on the metric opens.
MetricDetailKind detailKind(MenuBarMetric metric);

// The stored order; always every metric once.
QList<MenuBarMetric> order(const platform::UserDefaults& defaults);
void setOrder(const QList<MenuBarMetric>& metrics, platform::UserDefaults& defaults);
// The metrics to show, in stored order: switched on, feature installed, hardware present.
QList<MenuBarMetric> enabled(const platform::UserDefaults& defaults, const Hardware& hardware = Hardware::current());
bool anyEnabled(const platform::UserDefaults& defaults, const Hardware& hardware = Hardware::current());

} // namespace MenuBarMetricSupport
