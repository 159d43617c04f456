#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <optional>

// Chip families, by how their temperature keys are laid out.
enum class CPUTemperaturePlatform {
    appleM1Family,
    appleM2Family,
    appleM3Family,
    appleM4Family,
    appleM5Family,
    unmappedAppleSilicon,
    generic,
};

// A sensor's last accepted reading, kept by the caller between samples.
struct CachedSensorReading {
    double value = 0;
    // The caller's clock when the value was accepted.
    double updatedAt = 0;
    // Consecutive samples since then without an acceptable value.
    int missedSamples = 0;

    bool operator==(const CachedSensorReading&) const = default;
};

// Pure rules that turn raw temperature keys into one trustworthy CPU temperature. Reads no
// sensor itself; safe from any thread.
namespace TemperatureSensorSelector {

// The lowest plausible chip temperature, °C.
inline constexpr double minimumChipTemperature = 10.0;

// The family of this machine, from the processor's model name in /proc/cpuinfo.
CPUTemperaturePlatform currentPlatform(const platform::SystemRoot& root = platform::SystemRoot::current());
CPUTemperaturePlatform platform(const std::optional<QString>& brandString);
bool hasCPUCoreSet(CPUTemperaturePlatform platform);
bool isCPUCoreKey(const QString& key, CPUTemperaturePlatform platform);
bool isCPUTemperatureKey(const QString& key, CPUTemperaturePlatform platform);
// The CPU temperature to show from (key, °C) readings, or none.
std::optional<double> displayedCPUTemperature(const QList<QPair<QString, double>>& readings,
                                              CPUTemperaturePlatform platform);
// The value to use now: a fresh acceptable value, else the cached one for up to four missed
// samples within `maxAge`, else none. Updates `cache` in place.
std::optional<double> stabilizedTemperature(std::optional<double> fresh, std::optional<CachedSensorReading>& cache,
                                            double now, double maxAge, double minimum);

} // namespace TemperatureSensorSelector
