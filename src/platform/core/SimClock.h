#pragma once

#include "platform/core/Clock.h"

#include <map>
#include <tuple>

namespace platform {

// A clock that moves only when told to. Timers fire inside advance() in due order, with now()
// and uptime() set to each timer's due time while its callback runs.
class SimClock final : public Clock {
public:
    explicit SimClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                      double uptime = 1000.0);

    QDateTime now() const override;
    double uptime() const override { return m_uptime; }
    TimerId schedule(double delay, std::function<void()> fn, TimerOptions options = {}) override;
    void cancel(TimerId id) override;
    bool isScheduled(TimerId id) const override;

    // Moves both clocks forward, firing every timer that falls due on the way (also those scheduled
    // by callbacks). A zero advance fires timers that are already due.
    void advance(double seconds);
    // Changes the wall clock alone, as when the user sets the time; uptime is unaffected.
    void setNow(const QDateTime& date);
    std::size_t pendingTimers() const { return m_timers.size(); }
    // Seconds until the next timer is due, or a negative value when none is pending.
    double nextDueIn() const;

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        TimerId id;
        double interval;
        bool repeating;
        std::function<void()> fn;
    };
    QDateTime m_start;
    double m_wallOffset = 0; // seconds of wall time since m_start
    double m_uptime;
    std::map<TimerId, Entry> m_timers;
    TimerId m_nextId = 1;
    std::uint64_t m_sequence = 0;
};

} // namespace platform
