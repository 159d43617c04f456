#pragma once

#include "monitor/PowerSampler.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QDateTime>
#include <cstdint>
#include <optional>

// One-shot readings of the machine that several features need without running the monitor. Each
// call reads afresh; nothing is cached. Callable from any thread.
namespace SystemInfo {

// The memory of the whole machine, in bytes.
struct MemoryUsage {
    std::uint64_t used = 0;
    std::uint64_t appUsed = 0;
    std::uint64_t total = 0;
    std::uint64_t compressed = 0;
    std::uint64_t cached = 0;
    // None when the kernel does not report swap.
    std::optional<std::uint64_t> swapUsed;

    bool operator==(const MemoryUsage&) const = default;
};

// Charge and power state of the machine's own battery; none without one or when its charge
// cannot be read.
std::optional<BatteryInfo> batterySnapshot(const platform::SystemRoot& root = platform::SystemRoot::current());

// None when /proc/meminfo cannot be read or lacks the figures.
std::optional<MemoryUsage> memoryUsage(const platform::SystemRoot& root = platform::SystemRoot::current());

// Whole seconds since boot measured on the wall clock, so time asleep counts; none when the boot
// time is unknown or lies after `now`.
std::optional<qint64> wallClockUptimeSeconds(const QDateTime& now,
                                             const platform::SystemRoot& root = platform::SystemRoot::current());

} // namespace SystemInfo
