#include "platform/windows/SimApplicationWindows.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

namespace platform {

class SimApplicationQuery final : public ApplicationWindows::Query {
public:
    SimApplicationQuery(SimApplicationWindows& sim, QList<WindowInfo> list, std::optional<WindowID> active)
        : m_sim(sim), m_list(std::move(list)), m_active(active) {}
    std::optional<ApplicationWindowsAnswer> read(qint32 pid, const std::function<bool()>& isCancelled) override {
        return m_sim.read(m_list, m_active, pid, isCancelled);
    }

private:
    SimApplicationWindows& m_sim;
    const QList<WindowInfo> m_list;
    const std::optional<WindowID> m_active;
};

SimApplicationWindows::SimApplicationWindows(const WindowSystem& windowSystem) : m_windowSystem(windowSystem) {}

void SimApplicationWindows::setBehaviour(qint32 pid, const Behaviour& behaviour) {
    QMutexLocker lock(&m_lock);
    m_behaviours.insert(pid, behaviour);
}

void SimApplicationWindows::clearBehaviours() {
    QMutexLocker lock(&m_lock);
    m_behaviours.clear();
}

QList<qint32> SimApplicationWindows::askedPids() const {
    QMutexLocker lock(&m_lock);
    return m_asked;
}

int SimApplicationWindows::mostConcurrentQuestions() const {
    QMutexLocker lock(&m_lock);
    return m_mostOpen;
}

std::unique_ptr<ApplicationWindows::Query> SimApplicationWindows::beginQuery(const QList<WindowInfo>& windowServerList) {
    return std::make_unique<SimApplicationQuery>(*this, windowServerList, m_windowSystem.activeWindow());
}

std::optional<ApplicationWindowsAnswer> SimApplicationWindows::read(const QList<WindowInfo>& list,
                                                                     std::optional<WindowID> active, qint32 pid,
                                                                     const std::function<bool()>& isCancelled) {
    Behaviour behaviour;
    {
        QMutexLocker lock(&m_lock);
        behaviour = m_behaviours.value(pid);
        m_asked.append(pid);
        m_mostOpen = std::max(m_mostOpen, ++m_open);
    }
    const auto cancelled = [&] { return isCancelled && isCancelled(); };
    // Waits in small steps so that the asker's cancellation is seen, as a messaging time-out is.
    const auto waitFor = [&](QDeadlineTimer until) {
        while (!until.hasExpired() && !cancelled())
            QThread::usleep(2000);
        return !cancelled();
    };
    std::optional<ApplicationWindowsAnswer> answer;
    if (behaviour.silent) {
        waitFor(QDeadlineTimer(QDeadlineTimer::Forever));
    } else if (!behaviour.unresponsive &&
               waitFor(QDeadlineTimer(static_cast<qint64>(behaviour.delay * 1000), Qt::PreciseTimer))) {
        answer = behaviour.answer ? behaviour.answer : ApplicationWindows::answerFromWindowList(list, pid, active);
    }
    QMutexLocker lock(&m_lock);
    --m_open;
    return answer;
}

} // namespace platform
