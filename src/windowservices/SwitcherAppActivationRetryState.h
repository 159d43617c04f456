#pragma once

#include <QtCore/QObject>

class WindowActivationContext;

// The bookkeeping of the retries that bring an application forward after a switch away from a
// full-screen window: whether they still run and whether the target has been seen in front.
class SwitcherAppActivationRetryState {
public:
    SwitcherAppActivationRetryState(WindowActivationContext& activator, qint32 targetPID);
    ~SwitcherAppActivationRetryState() { invalidate(); }
    SwitcherAppActivationRetryState(const SwitcherAppActivationRetryState&) = delete;
    SwitcherAppActivationRetryState& operator=(const SwitcherAppActivationRetryState&) = delete;

    qint32 targetPID() const { return m_targetPID; }
    bool targetWasObservedFrontmost() const { return m_targetWasObservedFrontmost; }
    void observeFrontmost() { m_targetWasObservedFrontmost = true; }
    bool isActive() const { return m_isActive; }
    void invalidate();

private:
    qint32 m_targetPID;
    QMetaObject::Connection m_workspaceObserver;
    bool m_targetWasObservedFrontmost = false;
    bool m_isActive = true;
};
