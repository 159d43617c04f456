#include "platform/session/SimPowerManagement.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace platform {

void SimPowerManagement::readLidSleepState(std::function<void(LidSleepState)> done) {
    QTimer::singleShot(0, this, [this, done = std::move(done)] { done(m_state); });
}

bool SimPowerManagement::answer() {
    ++m_requests;
    if (m_refusals > 0) {
        --m_refusals;
        return false;
    }
    ++m_accepted;
    return true;
}

void SimPowerManagement::requestSleep(std::function<void(bool)> done) {
    QTimer::singleShot(0, this, [this, done = std::move(done)] { done(answer()); });
}

bool SimPowerManagement::requestSleepNow() { return answer(); }

void SimPowerManagement::setLidClosed(std::optional<bool> closed) {
    if (m_state.lidClosed == closed)
        return;
    m_state.lidClosed = closed;
    if (m_watching)
        Q_EMIT lidChanged();
}

} // namespace platform
