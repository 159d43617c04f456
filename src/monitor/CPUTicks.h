#pragma once

#include <QtCore/QByteArray>
#include <cstdint>
#include <optional>

// The machine's CPU time so far, summed over all cores, in clock ticks.
struct CPUTicks {
    // user + nice + system + irq + softirq + steal (guest time is inside user and nice).
    std::uint64_t busy = 0;
    // busy + idle + iowait.
    std::uint64_t total = 0;

    std::uint64_t waiting() const { return total - busy; }
    bool operator==(const CPUTicks&) const = default;
};

namespace CPUTicksSupport {

// The "cpu" line of /proc/stat, split as top and htop split it; none when the line is missing
// or malformed.
std::optional<CPUTicks> fromProcStat(const QByteArray& stat);

// What two readings say about the time between them.
struct Usage {
    // All cores busy: 1.
    std::optional<double> usage;
    // The previous reading was too old to measure against: the last usage goes at once.
    bool stale = false;
};
// No usage on the first reading, when no time passed or the clock ticks stood still, and when a
// part of the counters went backwards (a counter that wrapped; idle time of a core taken offline,
// which some kernels count back).
Usage usage(const std::optional<CPUTicks>& previous, double previousAt, const CPUTicks& current, double now);

// Readings more than this many seconds apart give no usage.
inline constexpr double maximumGap = 12.5;

} // namespace CPUTicksSupport
