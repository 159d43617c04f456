#include "platform/core/SimClock.h"

#include <cmath>
#include <limits>

namespace platform {

SimClock::SimClock(QDateTime start, double uptime) : m_start(start.toUTC()), m_uptime(uptime) {}

QDateTime SimClock::now() const {
    return m_start.addMSecs(static_cast<qint64>(std::llround(m_wallOffset * 1000.0)));
}

TimerId SimClock::schedule(double delay, std::function<void()> fn, TimerOptions options) {
    const TimerId id = m_nextId++;
    const double interval = std::max(0.0, delay);
    m_timers.emplace(id, Entry{m_uptime + interval, m_sequence++, id, interval, options.repeating, std::move(fn)});
    return id;
}

void SimClock::cancel(TimerId id) { m_timers.erase(id); }

bool SimClock::isScheduled(TimerId id) const { return m_timers.count(id) != 0; }

double SimClock::nextDueIn() const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [id, e] : m_timers)
        best = std::min(best, e.due);
    return m_timers.empty() ? -1.0 : std::max(0.0, best - m_uptime);
}

void SimClock::advance(double seconds) {
    const double target = m_uptime + std::max(0.0, seconds);
    for (;;) {
        const Entry* next = nullptr;
        for (const auto& [id, e] : m_timers) {
            if (e.due > target)
                continue;
            if (!next || std::tie(e.due, e.sequence) < std::tie(next->due, next->sequence))
                next = &e;
        }
        if (!next)
            break;
        const double step = next->due - m_uptime;
        if (step > 0) {
            m_uptime = next->due;
            m_wallOffset += step;
        }
        Entry fired = *next;
        if (fired.repeating && fired.interval > 0) {
            auto& kept = m_timers.at(fired.id);
            kept.due += fired.interval;
            kept.sequence = m_sequence++;
        } else {
            m_timers.erase(fired.id);
        }
        fired.fn();
    }
    m_wallOffset += target - m_uptime;
    m_uptime = target;
}

void SimClock::setNow(const QDateTime& date) {
    m_wallOffset = static_cast<double>(m_start.msecsTo(date.toUTC())) / 1000.0;
}

} // namespace platform
