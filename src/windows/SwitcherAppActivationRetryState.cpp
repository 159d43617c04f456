#include "windows/SwitcherAppActivationRetryState.h"

#include "windows/WindowActivator.h"

SwitcherAppActivationRetryState::SwitcherAppActivationRetryState(WindowActivator& activator, qint32 targetPID)
    : m_targetPID(targetPID), m_targetWasObservedFrontmost(activator.frontmostPID() == targetPID) {
    m_workspaceObserver = QObject::connect(&activator, &WindowActivator::applicationActivated, &activator,
                                           [this](qint32 pid) {
                                               if (pid == m_targetPID)
                                                   m_targetWasObservedFrontmost = true;
                                           });
}

void SwitcherAppActivationRetryState::invalidate() {
    if (!m_isActive)
        return;
    m_isActive = false;
    QObject::disconnect(m_workspaceObserver);
}
