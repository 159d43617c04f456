#pragma once

#include "monitor/DiskReadings.h"
#include "monitor/NetworkReadings.h"
#include "monitor/TemperatureUnit.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

// Short texts of the monitor's readings (percentages, sizes, rates, watts, temperatures, uptime)
// and the small sums the samplers share. Pure; callable from any thread.
//
// Texts with decimals are formatted as C's printf formats them ("%.1f": 12.25 gives "12.2",
// exact halves go to the even digit) and then take the decimal separator of one locale, so that
// every monitor text agrees on it. Whole numbers (percentages, uptime, whole rates) have neither
// separator nor grouping.
namespace MetricFormat {

// The user's locale, captured on first use and kept for the life of the process.
const QLocale& locale();

// A 0...1 fraction as a whole percent, "0%" to "100%"; a value that is not a number gives "0%".
QString percent(double fraction);

struct Scaled {
    double value = 0;
    QString unit;
};
// The value brought down by steps of 1024 ("B", "KB" … "PB"); negative counts as 0.
Scaled scale(double value);
// "1.5 KB", "10 KB", "1023 B".
QString bytes(std::uint64_t count, const QLocale& numbers = locale());
// bytes() of the rate, then "/s".
QString bytesPerSec(double rate, const QLocale& numbers = locale());
// For the menu bar: "512B", "1.5K", "10K", "1.0M"; a rate that would show as 1024 shows as the
// next unit. A negative or non-finite rate shows "0B".
QString bytesPerSecCompact(double rate, const QLocale& numbers = locale());
// Disks count in steps of 1000: "999 B", "1.5 KB", "10 KB", "2.5 TB".
QString diskBytes(std::uint64_t count, const QLocale& numbers = locale());
// As diskBytes(), with two decimals for terabytes and petabytes ("2.50 TB").
QString diskBytesPrecise(std::uint64_t count, const QLocale& numbers = locale());
// "4.3 W" below 10 W in magnitude, else "12 W".
QString watts(double watts, const QLocale& numbers = locale());
// "13W": rounded half away from zero.
QString wattsCompact(double watts, const QLocale& numbers = locale());
// "46 °C" or "115 °F" of a Celsius value.
QString temperature(double celsius, TemperatureUnit unit, const QLocale& numbers = locale());
// "46°" in the chosen scale.
QString temperatureCompact(double celsius, TemperatureUnit unit, const QLocale& numbers = locale());
QString temperatureUnitSuffix(TemperatureUnit unit);
// "2d 7h", "1h 0min", "59min".
QString uptime(qint64 seconds);
// The used share of memory, "--%" when either figure is unknown or the total is 0.
QString menuBarMemoryPercent(std::optional<std::uint64_t> used, std::optional<std::uint64_t> total);
// `app` for the memory metric "app", `used` for any other.
template <typename T>
T selectedMemory(T used, T app, const QString& metric) {
    return metric == QLatin1String("app") ? app : used;
}

// The four memory figures, in bytes. Each is 0 when the total or the page size is 0 or when the
// arithmetic would overflow, and never above the total.
std::uint64_t memoryUsed(std::uint64_t totalBytes, std::uint64_t appBytes, std::uint64_t pageSize,
                         std::uint64_t wiredPages, std::uint64_t compressorPages, std::uint64_t tagStoragePages);
// 0 when more pages are purgeable than internal.
std::uint64_t appMemory(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t internalPages,
                        std::uint64_t purgeablePages);
std::uint64_t cachedFiles(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t fileBackedPages);
std::uint64_t compressedMemory(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t compressorPages);

// Bytes per second between two counter readings; a counter that went backwards gives 0, and a
// gap that is not positive gives 0 for both.
struct NetSpeed {
    double down = 0;
    double up = 0;
};
NetSpeed netSpeed(const NetworkCounters& previous, const NetworkCounters& current, double elapsed);
struct DiskSpeed {
    double read = 0;
    double write = 0;
};
DiskSpeed diskSpeed(const DiskIOCounters& previous, const DiskIOCounters& current, double elapsed);

// Whether an interface's traffic counts as the machine's own network traffic: false for loopback
// and for interfaces that carry traffic already counted on a physical one (tunnels, bridges,
// virtual-machine and container links, bonds, VLANs).
bool includeNetworkInterface(const QString& name);

// Clamped to 0...100; not a number gives 0.
double boundedPercentage(double value);
// ticks × numerator ÷ denominator in 64-bit integers without intermediate overflow; none for a
// zero denominator or a result that does not fit.
std::optional<std::uint64_t> machTimeNanoseconds(std::uint64_t ticks, std::uint32_t numerator,
                                                 std::uint32_t denominator);
// A process's share of all cores, 0...100, from its CPU time at two moments `elapsed` seconds apart.
double processCPUPercentage(std::uint64_t previousNanoseconds, std::uint64_t currentNanoseconds, double elapsed,
                            int processorCount);
// The factor 0...1 that keeps per-process percentages summing to at most the system's figure.
double processReconciliationScale(double sampledTotal, std::optional<double> aggregatePercentage);
// The GPU usage to keep: a rise of at most 0.2 per sample, a fall smoothed.
double stabilizedGPUUsage(std::optional<double> previous, double current);
// The measured system power when there is one, else the battery's discharge while no adapter is
// connected.
std::optional<double> systemPowerWatts(std::optional<double> measured, std::optional<double> batteryWatts,
                                       bool externalConnected);

} // namespace MetricFormat
