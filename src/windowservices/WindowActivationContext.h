#pragma once

#include "platform/core/Clock.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/SwitcherSupport.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <optional>

class SwitcherPendingWindowClose;
class SwitcherWindowFocusRetryState;
class SwitcherWindowMinimizeRestore;

// What the companions of an activation (the journey to another desktop, the retry states, the
// pending close and the minimize-restore) use of the window activator. They work through this and
// never through the activator itself, which owns and starts them.
class WindowActivationContext : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual platform::WindowSystem& windowSystem() const = 0;
    virtual platform::Clock& clock() const = 0;
    virtual qint32 ownPID() const = 0;
    virtual std::optional<qint32> frontmostPID() const = 0;
    virtual bool isRunning(qint32 pid) const = 0;
    virtual bool accessibilityGranted() const = 0;
    virtual QSet<platform::WindowID> focusSnapshot(qint32 ownerPID) const = 0;
    // The generation of the latest activation aimed at the process; none once it has ended.
    virtual std::optional<quint64> activationGeneration(qint32 pid) const = 0;

    virtual void focusAfterSpaceHop(platform::WindowID windowID, qint32 appPID, qint32 windowOwnerPID,
                                    std::optional<qint32> sourcePID, SwitcherWindowFocusRetryState& state) = 0;
    virtual void routeActivation(qint32 appPID, qint32 ownerPID, std::optional<platform::WindowID> windowID,
                                 const SwitcherActivationPlan& plan) = 0;
    virtual bool closeWindow(platform::WindowID windowID, qint32 appPID, qint32 windowOwnerPID) = 0;
    virtual void hideApplication(qint32 pid) = 0;

    virtual SwitcherWindowMinimizeRestore* pendingMinimizeRestore() const = 0;
    virtual void dropPendingMinimizeRestore() = 0;
    virtual void restoreSourceAfterTargetMinimizeIntent(SwitcherWindowMinimizeRestore* restore, bool keepPending,
                                                        bool allowSystemPromotion) = 0;
    virtual void finishPendingWindowClose(SwitcherPendingWindowClose* close, bool success) = 0;

Q_SIGNALS:
    // The application of the process came to the front (its window took the focus).
    void applicationActivated(qint32 pid);
};
