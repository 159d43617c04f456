#pragma once

#include <QtCore/QDateTime>
#include <cstdint>
#include <functional>

namespace platform {

using TimerId = std::uint64_t;

struct TimerOptions {
    bool repeating = false;
    // Seconds the timer may fire late; a non-zero tolerance lets the system coalesce wake-ups.
    double tolerance = 0;
};

// Wall time, monotonic uptime and timers that fire on the main thread.
class Clock {
public:
    virtual ~Clock() = default;

    // Current wall-clock time, in UTC.
    virtual QDateTime now() const = 0;
    // Seconds since boot on a clock that never goes backwards.
    virtual double uptime() const = 0;

    // Runs `fn` on the main thread after `delay` seconds (and every `delay` seconds when repeating).
    // Returns a non-zero id. Must be called on the main thread.
    virtual TimerId schedule(double delay, std::function<void()> fn, TimerOptions options = {}) = 0;
    // Cancels a pending timer; unknown or already fired ids are ignored.
    virtual void cancel(TimerId id) = 0;
    virtual bool isScheduled(TimerId id) const = 0;

    // Seconds since 1 January 2001 UTC, the reference date of the stored absolute times.
    double absoluteTime() const;
    static double absoluteTime(const QDateTime& date);
};

} // namespace platform
