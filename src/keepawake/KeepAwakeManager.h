#pragma once

#include "keepawake/KeepAwakeAutomationCondition.h"
#include "keepawake/KeepAwakeContext.h"
#include "keepawake/KeepAwakeSession.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <functional>
#include <memory>
#include <optional>

class KeepAwakeAutomation;
class KeepAwakeLidClosedMode;
class KeepAwakeLidDimming;
class KeepAwakeRecovery;

// Keeps the machine awake: sessions for a time, until a clock time or without end, started by
// hand, at launch or by automation (an external display, external power, chosen running apps);
// the pause while the screen is locked; lid-closed mode and dimming of the built-in panel while
// the lid is closed; the pointer nudge; and the repair at launch of what a crash left behind.
//
// While a session runs it holds a system assertion (logind "idle" lock and the portal's) and,
// unless display sleep is allowed, a display assertion (the screen saver's and the portal's);
// both end with the session and with the process. Main thread only.
//
// The manager publishes the state and composes five parts, each with its own file: the session
// (KeepAwakeSession), automation with the screen-lock pause (KeepAwakeAutomation), lid-closed
// mode (KeepAwakeLidClosedMode), lid dimming (KeepAwakeLidDimming) and recovery
// (KeepAwakeRecovery). They reach the manager and what belongs to another part through
// KeepAwakeContext.
class KeepAwakeManager : public QObject, private KeepAwakeContext {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(QDateTime endDate READ endDateOrInvalid NOTIFY endDateChanged)
    Q_PROPERTY(bool isAutomatic READ isAutomatic NOTIFY sessionTriggerChanged)
    Q_PROPERTY(QStringList runningAppBundleIDs READ runningAppBundleIDs NOTIFY runningAppBundleIDsChanged)
    Q_PROPERTY(bool clamshellActive READ clamshellActive NOTIFY clamshellActiveChanged)
    Q_PROPERTY(bool passwordlessClamshell READ passwordlessClamshell NOTIFY passwordlessClamshellChanged)
    Q_PROPERTY(bool clamshellSetupInProgress READ clamshellSetupInProgress NOTIFY clamshellSetupInProgressChanged)
    Q_PROPERTY(bool clamshellSetupFailed READ clamshellSetupFailed NOTIFY clamshellSetupFailedChanged)
    // The last start ended at once: the system refused to stay awake.
    Q_PROPERTY(bool startRefused READ startRefused NOTIFY startRefusedChanged)
    Q_PROPERTY(bool clamshellPreferred READ clamshellPreferred WRITE setClamshellPreferred NOTIFY clamshellPreferredChanged)
    Q_PROPERTY(bool dimScreenOnLidClose READ dimScreenOnLidClose WRITE setDimScreenOnLidClose NOTIFY dimScreenOnLidCloseChanged)

public:
    using EndReason = KeepAwakeEndReason;
    using SessionTrigger = KeepAwakeSessionTrigger;
    // What the manager works with; the shared instance takes the platform's.
    using Services = KeepAwakeServices;

    static constexpr const char* systemAssertionName = KeepAwakeSession::systemAssertionName;
    static constexpr const char* displayAssertionName = KeepAwakeSession::displayAssertionName;

    explicit KeepAwakeManager(Services services, QObject* parent = nullptr);
    ~KeepAwakeManager() override;

    static KeepAwakeManager& shared();

    // --- published state
    bool isActive() const { return m_state.isActive; }
    bool startRefused() const { return m_state.startRefused; }
    std::optional<QDateTime> endDate() const { return m_state.endDate; }
    QDateTime endDateOrInvalid() const { return m_state.endDate.value_or(QDateTime()); }
    std::optional<SessionTrigger> sessionTrigger() const { return m_state.sessionTrigger; }
    bool isAutomatic() const { return m_state.sessionTrigger == SessionTrigger::automation; }
    QStringList runningAppBundleIDs() const { return m_state.runningAppBundleIDs; }
    KeepAwakeAutomationConditions activeAutomationConditions() const { return m_state.activeAutomationConditions; }
    // A manual session with an end: views that show it count down every second.
    bool hasCountdown() const { return m_state.isActive && !isAutomatic() && m_state.endDate; }
    // The session's state in a line, as the card and the settings show it at `now`.
    QString sessionStatusText(const QDateTime& now) const;
    bool clamshellActive() const { return m_state.clamshellActive; }
    bool passwordlessClamshell() const { return m_state.passwordlessClamshell; }
    bool clamshellSetupInProgress() const { return m_state.clamshellSetupInProgress; }
    bool clamshellSetupFailed() const { return m_state.clamshellSetupFailed; }
    bool clamshellPreferred() const { return m_state.clamshellPreferred; }
    void setClamshellPreferred(bool preferred) override;
    bool dimScreenOnLidClose() const { return m_state.dimScreenOnLidClose; }
    void setDimScreenOnLidClose(bool dim);

    // Whether the running session is paused while the screen is locked.
    bool isPausedForScreenLock() const { return m_state.sessionPausedForScreenLock; }
    bool recoveryCompleted() const { return m_state.recoveryCompleted; }
    bool isTerminating() const { return m_state.isTerminating; }
    // Whether a session's assertions are held now (for tests and the self-check).
    bool holdsSystemAssertion() const { return m_session->holdsSystemAssertion(); }
    bool holdsDisplayAssertion() const { return m_session->holdsDisplayAssertion(); }
    bool isJiggleTimerRunning() const { return m_session->isJiggleTimerRunning(); }

    // --- operations
    // Ends the running session by hand, else starts one for the stored default duration.
    Q_INVOKABLE void toggle();
    // A session that ends after the minutes (sanitized; none below 1 ends by itself).
    Q_INVOKABLE void activate(int minutes);
    // A session that ends at `until`; nothing when that is not in the future.
    void activate(const QDateTime& until);
    Q_INVOKABLE void activateUntil(const QDateTime& until) { activate(until); }
    // Moves the end of a running timed session later.
    Q_INVOKABLE void extend(int minutes);
    void deactivate(EndReason reason);
    void activateOnLaunchIfNeeded();
    void syncWithPreferences();
    void syncWithFeatures();
    // The automation editor changed a condition, the app list or the any/all choice.
    Q_INVOKABLE void automationPreferencesDidChange();
    // Re-checks in the background whether lid-closed mode works without a password.
    Q_INVOKABLE void refreshPasswordlessStatus();

    // Repairs what a previous run left (sleep switched off, the panel dimmed), then runs
    // `completion` and lets automation work. Once, at launch.
    void recoverIfNeeded(std::function<void()> completion);
    // After the application's removal took its system pieces away.
    void resumeAfterSystemTeardown();

    // The end report: a session that ran out (`timer`) or that the battery ended.
    std::function<void(EndReason)> onSessionEnded;

    // Whether anything of lid-closed mode may still be in force.
    bool clamshellNeedsRestore() const;

    // How often the battery is checked during a session, and how late the check may come.
    static constexpr double batteryCheckInterval = KeepAwakeSession::batteryCheckInterval;
    static constexpr double batteryCheckTolerance = KeepAwakeSession::batteryCheckTolerance;

Q_SIGNALS:
    void isActiveChanged();
    void endDateChanged();
    void sessionTriggerChanged();
    void activeAutomationConditionsChanged();
    void runningAppBundleIDsChanged();
    void clamshellActiveChanged();
    void passwordlessClamshellChanged();
    void clamshellSetupInProgressChanged();
    void clamshellSetupFailedChanged();
    void startRefusedChanged();
    void clamshellPreferredChanged();
    void dimScreenOnLidCloseChanged();
    // Any change of what the status item shows: the session, its end or trigger, its conditions.
    void sessionStateChanged();

private:
    // What the parts get of the manager.
    KeepAwakeContext& context() { return *this; }

    // KeepAwakeContext
    KeepAwakeServices& services() override { return m_services; }
    KeepAwakeState& state() override { return m_state; }
    QObject& guard() override { return *this; }
    bool featureAvailable() const override;
    void askLidLock(const std::function<void(std::function<void(bool)>)>& ask, std::function<void(bool)> done) override;
    void applyPreferenceSync() override;
    void setActive(bool active) override;
    void setEndDate(std::optional<QDateTime> end) override;
    void setSessionTrigger(std::optional<SessionTrigger> trigger) override;
    void setActiveAutomationConditions(const KeepAwakeAutomationConditions& conditions) override;
    void setRunningAppBundleIDs(const QStringList& ids) override;
    void setClamshellActive(bool active) override;
    void setPasswordlessClamshell(bool passwordless) override;
    void setClamshellSetupInProgress(bool inProgress) override;
    void setClamshellSetupFailed(bool failed) override;
    void setStartRefused(bool refused) override;
    void syncScreenLockMonitoring() override;
    bool screenLocked() const override;
    bool automationSuppressed() const override;
    void setAutomationSuppressed(bool suppressed) override;
    KeepAwakeAutomationConditions currentMatchingAutomationConditions() override;
    KeepAwakeAutomationConditions currentEnabledAutomationConditions() const override;
    bool continueAutomaticallyAfterTimerIfNeeded() override;
    void stopAutomationMonitoring() override;
    void sessionEnded(EndReason reason) override;

    Services m_services;
    KeepAwakeState m_state;
    bool m_preferenceSyncScheduled = false;

    // The parts, each built on those above it.
    std::unique_ptr<KeepAwakeLidDimming> m_lidDimming;
    std::unique_ptr<KeepAwakeLidClosedMode> m_lidClosedMode;
    std::unique_ptr<KeepAwakeSession> m_session;
    std::unique_ptr<KeepAwakeAutomation> m_automation;
    std::unique_ptr<KeepAwakeRecovery> m_recovery;
};
