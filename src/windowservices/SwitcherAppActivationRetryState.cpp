#include "windowservices/SwitcherAppActivationRetryState.h"

#include "windowservices/WindowActivationContext.h"

SwitcherAppActivationRetryState::SwitcherAppActivationRetryState(WindowActivationContext& activator, qint32 targetPID)
    : m_targetPID(targetPID), m_targetWasObservedFrontmost(activator.frontmostPID() == targetPID) {
    m_workspaceObserver = QObject::connect(&activator, &WindowActivationContext::applicationActivated, &activator,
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
