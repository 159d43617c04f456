#include "platform/core/LinuxClock.h"

#include <QtCore/QTimer>
#include <cmath>
#include <ctime>

namespace platform {

LinuxClock::LinuxClock() = default;

LinuxClock::~LinuxClock() {
    for (auto& [id, timer] : m_timers)
        delete timer;
}

QDateTime LinuxClock::now() const { return QDateTime::currentDateTimeUtc(); }

double LinuxClock::uptime() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

TimerId LinuxClock::schedule(double delay, std::function<void()> fn, TimerOptions options) {
    const TimerId id = m_nextId++;
    auto* timer = new QTimer(&m_owner);
    timer->setSingleShot(!options.repeating);
    timer->setInterval(static_cast<int>(std::llround(std::max(0.0, delay) * 1000.0)));
    timer->setTimerType(options.tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    const bool repeating = options.repeating;
    QObject::connect(timer, &QTimer::timeout, &m_owner, [this, id, repeating, fn = std::move(fn)]() {
        if (!repeating) {
            // Forget the timer before the callback so that it may schedule or cancel freely.
            auto it = m_timers.find(id);
            if (it == m_timers.end())
                return;
            it->second->deleteLater();
            m_timers.erase(it);
        }
        fn();
    });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void LinuxClock::cancel(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

bool LinuxClock::isScheduled(TimerId id) const { return m_timers.count(id) != 0; }

} // namespace platform
