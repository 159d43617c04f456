#pragma once

#include "platform/core/Clock.h"

#include <QtCore/QObject>
#include <map>

class QTimer;

namespace platform {

// The real clock: system wall time, CLOCK_MONOTONIC uptime and Qt timers on the main thread.
class LinuxClock final : public Clock {
public:
    LinuxClock();
    ~LinuxClock() override;

    QDateTime now() const override;
    double uptime() const override;
    TimerId schedule(double delay, std::function<void()> fn, TimerOptions options = {}) override;
    void cancel(TimerId id) override;
    bool isScheduled(TimerId id) const override;

private:
    QObject m_owner;
    std::map<TimerId, QTimer*> m_timers;
    TimerId m_nextId = 1;
};

} // namespace platform
