#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Geometry.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/SwitcherItem.h"
#include "windowservices/SwitcherSupport.h"
#include "windowservices/SwitcherWindowFocusRetryState.h"
#include "windowservices/WindowActivationContext.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <functional>
#include <memory>

class SpaceHop;
class SwitcherAppActivationRetryState;
class SwitcherPendingWindowClose;
class SwitcherWindowMinimizeRestore;

// Brings one chosen window (or one application) to the front with the keyboard focus, also when
// it is minimized or on another desktop, and closes, minimizes and places other applications'
// windows, through the window manager's requests. Timed follow-up passes repeat the activation
// only while the user has not moved on; every activation starts a new generation, and a pass of
// an older one does nothing. Main thread.
class WindowActivator : public WindowActivationContext {
    Q_OBJECT
public:
    struct Services {
        platform::WindowSystem* windowSystem = nullptr;
        platform::Clock* clock = nullptr;
        qint32 ownPID = 0; // 0: this process
        // X11 lets every client act on others' windows; a platform that asks gets its answer here.
        std::function<bool()> accessibilityGranted;
        // Whether a process still runs; none: it has a window or a /proc entry.
        std::function<bool(qint32 pid)> isRunning;
        // Calls `exited` once when the process ends; false when it cannot be watched because it
        // is already gone. None: a pidfd.
        std::function<bool(qint32 pid, std::function<void()> exited)> watchProcessExit;
        // Told right before a close button is pressed (auto quit counts it as the user's).
        std::function<void(qint32 pid)> recordProgrammaticCloseRequest;
    };

    static constexpr double fullscreenFocusRetryDelays[] = {0.18, 0.38, 0.68};
    static constexpr double focusPassDelay = 0.12;

    explicit WindowActivator(Services services, QObject* parent = nullptr);
    ~WindowActivator() override;
    static WindowActivator& shared();

    void activate(const SwitcherItem& item, bool retry, bool sourceWasFullscreen,
                  std::optional<qint32> sourcePID = std::nullopt, std::optional<qint32> handoffSourcePID = std::nullopt,
                  std::optional<platform::WindowID> sourceWindowID = std::nullopt,
                  std::optional<qint32> sourceWindowOwnerPID = std::nullopt);
    void activate(qint32 pid, std::optional<platform::WindowID> windowID, const QString& appName, bool retry,
                  std::optional<qint32> handoffSourcePID = std::nullopt);
    // One focus pass after a journey to the window's desktop.
    void focusAfterSpaceHop(platform::WindowID windowID, qint32 appPID, qint32 windowOwnerPID,
                            std::optional<qint32> sourcePID, SwitcherWindowFocusRetryState& state) override;

    QSet<platform::WindowID> focusSnapshot(qint32 ownerPID) const override;
    std::optional<platform::WindowID> focusedWindowID(qint32 pid) const;
    bool windowIsMinimized(platform::WindowID windowID, qint32 pid) const;
    std::optional<bool> windowMinimizedState(platform::WindowID windowID, qint32 pid) const;
    // `origin` is the frame's top-left corner in global y-up coordinates.
    bool setWindowOrigin(platform::Point origin, platform::WindowID windowID, qint32 pid);
    bool setWindowMinimized(bool minimized, platform::WindowID windowID, qint32 pid);
    bool place(const SwitcherItem& item, platform::Point origin, platform::Point pointer);
    void focusPlacedWindow(const SwitcherItem& item);
    bool closeWindow(platform::WindowID windowID, qint32 appPID, qint32 windowOwnerPID) override;
    // Closes also a window on another desktop by going there first; `completion` is told once.
    void closeWindowIncludingHiddenState(const SwitcherItem& item, std::function<void(bool)> completion);

    // An application counts as hidden while every one of its windows is minimized; hiding and
    // showing it minimize and restore them all.
    bool isApplicationHidden(qint32 pid) const;
    void hideApplication(qint32 pid) override;
    void unhideApplication(qint32 pid);

    quint64 activationGeneration() const;
    // The generation of the latest activation aimed at the process; none once it has ended.
    std::optional<quint64> activationGeneration(qint32 pid) const override;

    // Used by the companions of an activation (WindowActivationContext).
    qint32 ownPID() const override { return m_ownPID; }
    std::optional<qint32> frontmostPID() const override;
    bool isRunning(qint32 pid) const override;
    bool accessibilityGranted() const override;
    void prepareWindowForActivation(platform::WindowID windowID, qint32 pid);
    bool focusWindow(platform::WindowID windowID, qint32 pid);
    void routeActivation(qint32 appPID, qint32 ownerPID, std::optional<platform::WindowID> windowID,
                         const SwitcherActivationPlan& plan) override;
    platform::WindowSystem& windowSystem() const override { return *m_services.windowSystem; }
    platform::Clock& clock() const override { return *m_services.clock; }
    SpaceHop& spaceHop() { return *m_spaceHop; }
    SwitcherWindowMinimizeRestore* pendingMinimizeRestore() const override { return m_pendingMinimizeRestore.get(); }
    void dropPendingMinimizeRestore() override;
    SwitcherPendingWindowClose* pendingWindowClose() const { return m_pendingWindowClose.get(); }
    void finishPendingWindowClose(SwitcherPendingWindowClose* close, bool success) override;
    void restoreSourceAfterTargetMinimizeIntent(SwitcherWindowMinimizeRestore* restore, bool keepPending,
                                                bool allowSystemPromotion) override;

private:
    struct FocusPass;
    bool activateApplication(qint32 pid, bool allWindows);
    void stageSourceBehindTarget(qint32 targetPID, qint32 targetOwner, platform::WindowID targetWindow,
                                 std::optional<qint32> sourcePID, std::optional<platform::WindowID> sourceWindowID,
                                 std::optional<qint32> sourceWindowOwnerPID);
    void scheduleFocusRetries(const QList<double>& delays, const std::shared_ptr<FocusPass>& pass);
    void runFocusPass(const FocusPass& pass);
    void scheduleAppActivationRetries(const QList<double>& delays,
                                      const std::shared_ptr<SwitcherAppActivationRetryState>& state, quint64 generation,
                                      qint32 targetPID, std::optional<qint32> retrySourcePID,
                                      const SwitcherActivationPlan& plan);
    void activeWindowChanged();
    void noteActivation(qint32 pid);

    Services m_services;
    qint32 m_ownPID;
    mutable QMutex m_activationLock;
    quint64 m_activationGeneration = 0;
    QHash<qint32, quint64> m_activationGenerationsByPID;
    std::unique_ptr<SwitcherWindowMinimizeRestore> m_pendingMinimizeRestore;
    std::unique_ptr<SwitcherPendingWindowClose> m_pendingWindowClose;
    std::unique_ptr<SpaceHop> m_spaceHop;
    std::unique_ptr<platform::WindowWatch> m_watch;
    std::optional<qint32> m_frontPid;
};
