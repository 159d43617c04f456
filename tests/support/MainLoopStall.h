#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <algorithm>

namespace testsupport {

// The longest time the main thread sat blocked in a call (a lock, a reply, a disk) between two
// turns of its event loop while this lives. A precise timer ticks every few milliseconds; of each
// gap between two ticks it keeps what the thread neither ran nor waited for a processor: a busy or
// virtual machine delays timers and takes processors away, which is no freeze of ours.
class MainLoopStall : public QObject {
public:
    MainLoopStall() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_clock.start();
        m_last = {m_clock.nsecsElapsed(), schedulerFigures()};
        m_timer.start();
    }

    // A freeze of the main thread: what the faults it guards against cost (a wait for a lock or a
    // reply of seconds, a large file written in 0.8 s) is far above it, and a loaded virtual
    // machine wakes a sleeping thread up to about 100 ms late, which it stays below.
    static constexpr qint64 freezeMs = 250;

    // The longest blocked stretch so far, up to now, in milliseconds.
    qint64 longestMs() {
        tick();
        return m_longestNs / 1000000;
    }

private:
    struct Figures {
        qint64 ran = 0;    // on a processor
        qint64 waited = 0; // runnable, waiting for one
    };
    struct Sample {
        qint64 at = 0;
        Figures figures;
    };

    // This thread's scheduler figures, in nanoseconds; zero where the kernel keeps none.
    static Figures schedulerFigures() {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
        if (fields.size() < 2)
            return {};
        return {fields.at(0).toLongLong(), fields.at(1).toLongLong()};
    }

    void tick() {
        const Sample now{m_clock.nsecsElapsed(), schedulerFigures()};
        const qint64 blocked = (now.at - m_last.at) - (now.figures.ran - m_last.figures.ran)
                               - (now.figures.waited - m_last.figures.waited) - m_timer.interval() * 1000000LL;
        m_longestNs = std::max(m_longestNs, blocked);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    Sample m_last;
    qint64 m_longestNs = 0;
};

} // namespace testsupport
