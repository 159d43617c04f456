#include "windowservices/SwitcherWindowMinimizeRestore.h"

#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowActivationContext.h"

#include <QtCore/QPointer>

namespace {
std::optional<QString> bundleOf(const platform::WindowSystem& ws, qint32 pid) {
    for (const platform::WindowInfo& window : ws.windows()) {
        if (window.pid == pid) {
            const QString id = window.applicationId.isEmpty() ? window.appName : window.applicationId;
            return id.isEmpty() ? std::nullopt : std::optional(id);
        }
    }
    return std::nullopt;
}
} // namespace

SwitcherWindowMinimizeRestore::SwitcherWindowMinimizeRestore(WindowActivationContext& activator) : m_activator(activator) {}

SwitcherWindowMinimizeRestore::~SwitcherWindowMinimizeRestore() { invalidate(); }

std::unique_ptr<SwitcherWindowMinimizeRestore> SwitcherWindowMinimizeRestore::create(
    WindowActivationContext& activator, platform::WindowID windowID, qint32 targetPID, qint32 targetWindowOwnerPID,
    qint32 sourcePID, std::optional<platform::WindowID> sourceWindowID, std::optional<qint32> sourceWindowOwnerPID) {
    if (!activator.accessibilityGranted())
        return nullptr;
    platform::WindowSystem& ws = activator.windowSystem();
    const std::optional<platform::WindowInfo> target = ws.window(windowID);
    if (!target || target->pid != targetWindowOwnerPID)
        return nullptr;
    std::unique_ptr<platform::WindowWatch> watch = ws.makeWatch();
    if (!watch || !watch->isWatching())
        return nullptr;
    std::unique_ptr<SwitcherWindowMinimizeRestore> restore(new SwitcherWindowMinimizeRestore(activator));
    restore->m_windowID = windowID;
    restore->m_targetPID = targetPID;
    restore->m_targetWindowOwnerPID = targetWindowOwnerPID;
    restore->m_sourcePID = sourcePID;
    restore->m_sourceWindowID = sourceWindowID;
    restore->m_sourceWindowOwnerPID = sourceWindowOwnerPID;
    restore->m_targetBundleIdentifier = bundleOf(ws, targetPID);
    restore->m_sourceBundleIdentifier = bundleOf(ws, sourcePID);
    restore->m_lastFocused = ws.activeWindow();
    restore->m_targetSeenShown = !target->states.hidden;
    // The window manager's notices stand for the window's own: it went to the minimized state,
    // or the focus moved.
    SwitcherWindowMinimizeRestore* self = restore.get();
    connect(watch.get(), &platform::WindowWatch::activeWindowStateChanged, self,
            &SwitcherWindowMinimizeRestore::windowStateChanged);
    connect(watch.get(), &platform::WindowWatch::clientListChanged, self,
            &SwitcherWindowMinimizeRestore::windowStateChanged);
    connect(watch.get(), &platform::WindowWatch::activeWindowChanged, self, [self] {
        self->windowStateChanged();
        const std::optional<platform::WindowID> focused = self->m_activator.windowSystem().activeWindow();
        if (focused != self->m_lastFocused) {
            self->m_lastFocused = focused;
            self->handle(Notification::focusedWindowChanged);
        }
    });
    restore->m_watch = std::move(watch);
    restore->m_workspaceObserver = connect(&activator, &WindowActivationContext::applicationActivated, self,
                                           &SwitcherWindowMinimizeRestore::applicationActivated);
    return restore;
}

void SwitcherWindowMinimizeRestore::windowStateChanged() {
    if (!m_watch)
        return;
    const std::optional<platform::WindowInfo> target = m_activator.windowSystem().window(m_windowID);
    if (!target)
        return;
    if (!target->states.hidden)
        m_targetSeenShown = true;
    else if (m_targetSeenShown)
        handle(Notification::windowMiniaturized);
}

void SwitcherWindowMinimizeRestore::handle(Notification notification) {
    switch (notification) {
    case Notification::windowMiniaturized:
        m_minimizeIntentObserved = true;
        if (m_minimizeCompletionRestoreScheduled)
            return;
        m_minimizeCompletionRestoreScheduled = true;
        scheduleRestorePulses(denseRestoreDelays(0, 0.45, 0.003), 0.5);
        return;
    case Notification::minimizeButtonPressed: {
        m_minimizeIntentObserved = true;
        QList<double> delays{0, 0.01, 0.03, 0.06, 0.10, 0.16};
        delays += denseRestoreDelays(0.24, 1.0, 0.04);
        scheduleRestorePulses(delays, 1.12);
        return;
    }
    case Notification::focusedWindowChanged:
    case Notification::mainWindowChanged:
        if (m_minimizeIntentObserved)
            m_activator.restoreSourceAfterTargetMinimizeIntent(this, false, false);
        return;
    }
}

QList<double> SwitcherWindowMinimizeRestore::denseRestoreDelays(double from, double through, double step) {
    QList<double> delays;
    if (step <= 0 || from > through)
        return delays;
    for (double value = from; value <= through + 0.0001; value += step)
        delays.append(value);
    return delays;
}

void SwitcherWindowMinimizeRestore::scheduleRestorePulses(const QList<double>& delays, double completionDelay) {
    QPointer<SwitcherWindowMinimizeRestore> self(this);
    platform::Clock& clock = m_activator.clock();
    WindowActivationContext* activator = &m_activator;
    for (double delay : delays) {
        clock.schedule(delay, [self, activator] {
            if (self && self->m_minimizeIntentObserved)
                activator->restoreSourceAfterTargetMinimizeIntent(self, true, true);
        });
    }
    clock.schedule(completionDelay, [self, activator] {
        if (!self)
            return;
        if (self->m_minimizeIntentObserved)
            activator->restoreSourceAfterTargetMinimizeIntent(self, false, true);
        if (self && activator->pendingMinimizeRestore() == self)
            activator->dropPendingMinimizeRestore();
    });
}

void SwitcherWindowMinimizeRestore::applicationActivated(qint32 pid) {
    if (m_minimizeIntentObserved) {
        m_activator.restoreSourceAfterTargetMinimizeIntent(this, true, true);
        return;
    }
    bool countsAsTarget = pid == m_targetWindowOwnerPID;
    if (!countsAsTarget && pid != m_targetPID && pid != m_sourcePID && m_targetBundleIdentifier &&
        m_targetBundleIdentifier != m_sourceBundleIdentifier) {
        const std::optional<platform::WindowID> active = m_activator.windowSystem().activeWindow();
        const std::optional<platform::WindowInfo> info =
            active ? m_activator.windowSystem().window(*active) : std::nullopt;
        countsAsTarget =
            info && (info->applicationId.isEmpty() ? info->appName : info->applicationId) == *m_targetBundleIdentifier;
    }
    if (!SwitcherSupport::shouldKeepMinimizeRestoreObserver(m_targetPID, m_sourcePID, pid, m_activator.ownPID(),
                                                            countsAsTarget) &&
        m_activator.pendingMinimizeRestore() == this)
        m_activator.dropPendingMinimizeRestore();
}

void SwitcherWindowMinimizeRestore::invalidate() {
    disconnect(m_workspaceObserver);
    m_watch.reset();
}
