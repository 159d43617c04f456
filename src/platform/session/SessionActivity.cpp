#include "platform/session/SessionActivity.h"

namespace platform {

std::optional<SessionActivity::State> SessionActivity::state() const {
    QMutexLocker locker(&m_lock);
    return m_state;
}

bool SessionActivity::isActive() const {
    const auto s = state();
    return !s || s->active;
}

bool SessionActivity::isLocked() const {
    const auto s = state();
    return s && s->locked;
}

void SessionActivity::update(std::optional<State> state) {
    const bool wasActive = isActive();
    const bool wasLocked = isLocked();
    {
        QMutexLocker locker(&m_lock);
        if (m_state == state)
            return;
        m_state = state;
    }
    // Handlers run outside the lock and may read the state again.
    Q_EMIT stateChanged();
    if (isActive() != wasActive)
        Q_EMIT activeChanged(isActive());
    if (isLocked() != wasLocked)
        Q_EMIT lockedChanged(isLocked());
}

} // namespace platform
