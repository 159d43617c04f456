#pragma once

#include <algorithm>

// The timing of per-process network sampling: a lease that views renew while they show the list,
// and the pace of the readings under it. Times are seconds of system uptime.
namespace NetworkProcessSamplingPolicy {

inline constexpr double leaseDuration = 12;
inline constexpr double stopGrace = 4;
inline constexpr double sampleInterval = 5;
inline constexpr double maxDeltaGap = 30;

constexpr double renewedLease(double now) { return now + leaseDuration; }
// A stop never lengthens a lease.
constexpr double shortenedLease(double currentExpiresAt, double now) {
    return std::min(currentExpiresAt, now + stopGrace);
}
constexpr bool leaseIsActive(double expiresAt, double now) { return now < expiresAt; }

} // namespace NetworkProcessSamplingPolicy
