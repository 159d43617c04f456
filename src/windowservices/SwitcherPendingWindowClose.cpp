#include "windowservices/SwitcherPendingWindowClose.h"

#include "windowservices/SpaceWindowBridge.h"
#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowActivationContext.h"

#include <QtCore/QPointer>

SwitcherPendingWindowClose::SwitcherPendingWindowClose(WindowActivationContext& activator, const SwitcherItem& item,
                                                       bool restoresHiddenApp, bool usesSpaceHop,
                                                       std::function<void(bool)> completion)
    : m_activator(activator), m_item(item), m_restoresHiddenApp(restoresHiddenApp), m_usesSpaceHop(usesSpaceHop),
      m_completion(std::move(completion)), m_deadline(activator.clock().uptime() + timeLimit),
      // Both reveals bring the application to the front here (restored windows take the focus),
      // so its first activation is the reveal's own.
      m_observedExpectedActivation(false) {
    m_activationObserver = connect(&activator, &WindowActivationContext::applicationActivated, this, [this](qint32 pid) {
        if (pid != m_item.pid)
            return;
        if (m_observedExpectedActivation)
            m_appWasReactivated = true;
        else
            m_observedExpectedActivation = true;
    });
}

SwitcherPendingWindowClose::~SwitcherPendingWindowClose() { finish(false); }

void SwitcherPendingWindowClose::poll() {
    QPointer<SwitcherPendingWindowClose> self(this);
    WindowActivationContext* activator = &m_activator;
    m_activator.clock().schedule(pollInterval, [self, activator] {
        if (!self || self->m_completed || !self->m_item.windowID)
            return;
        const platform::WindowID id = *self->m_item.windowID;
        const bool parked = SpaceWindowBridge(activator->windowSystem()).isParkedOnHiddenSpace(id);
        if (parked || !activator->closeWindow(id, self->m_item.pid, self->m_item.windowOwnerPID)) {
            if (activator->clock().uptime() < self->m_deadline)
                self->poll();
            else
                activator->finishPendingWindowClose(self, false);
            return;
        }
        activator->finishPendingWindowClose(self, true);
    });
}

void SwitcherPendingWindowClose::finish(bool success) {
    if (m_completed)
        return;
    m_completed = true;
    disconnect(m_activationObserver);
    // Hidden again only when nothing activated the application after the reveal.
    if (m_restoresHiddenApp && m_revealGeneration) {
        const quint64 current = m_activator.activationGeneration(m_item.pid).value_or(0);
        if (SwitcherSupport::shouldRestoreHiddenApp(*m_revealGeneration, current, m_appWasReactivated) &&
            m_activator.isRunning(m_item.pid))
            m_activator.hideApplication(m_item.pid);
    }
    if (m_completion) {
        const std::function<void(bool)> completion = std::move(m_completion);
        m_completion = nullptr;
        completion(success);
    }
}
