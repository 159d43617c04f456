#pragma once

#include "monitor/PowerSampler.h"
#include "platform/core/Clock.h"
#include "platform/session/PowerInhibit.h"
#include "power/KeepAwakeAutomationCondition.h"
#include "power/LidDimmingSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <functional>
#include <memory>
#include <optional>

class Sudoers;
namespace platform {
class Backlight;
class Displays;
class PointerMotion;
class PowerManagement;
class PowerSourceEvents;
class SessionActivity;
class UserDefaults;
class WindowWatch;
} // namespace platform

// Keeps the machine awake: sessions for a time, until a clock time or without end, started by
// hand, at launch or by automation (an external display, external power, chosen running apps);
// the pause while the screen is locked; lid-closed mode and dimming of the built-in panel while
// the lid is closed; the pointer nudge; and the repair at launch of what a crash left behind.
//
// While a session runs it holds a system assertion (logind "idle" lock and the portal's) and,
// unless display sleep is allowed, a display assertion (the screen saver's and the portal's);
// both end with the session and with the process. Main thread only.
class KeepAwakeManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(QDateTime endDate READ endDateOrInvalid NOTIFY endDateChanged)
    Q_PROPERTY(bool isAutomatic READ isAutomatic NOTIFY sessionTriggerChanged)
    Q_PROPERTY(QStringList runningAppBundleIDs READ runningAppBundleIDs NOTIFY runningAppBundleIDsChanged)
    Q_PROPERTY(bool clamshellActive READ clamshellActive NOTIFY clamshellActiveChanged)
    Q_PROPERTY(bool passwordlessClamshell READ passwordlessClamshell NOTIFY passwordlessClamshellChanged)
    Q_PROPERTY(bool clamshellSetupInProgress READ clamshellSetupInProgress NOTIFY clamshellSetupInProgressChanged)
    Q_PROPERTY(bool clamshellSetupFailed READ clamshellSetupFailed NOTIFY clamshellSetupFailedChanged)
    Q_PROPERTY(bool clamshellPreferred READ clamshellPreferred WRITE setClamshellPreferred NOTIFY clamshellPreferredChanged)
    Q_PROPERTY(bool dimScreenOnLidClose READ dimScreenOnLidClose WRITE setDimScreenOnLidClose NOTIFY dimScreenOnLidCloseChanged)

public:
    enum class EndReason { manual, timer, battery, quit };
    enum class SessionTrigger { manual, automation };

    // What the manager works with; the shared instance takes the platform's.
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        platform::PowerInhibit& power;
        platform::SessionActivity& session;
        platform::PowerManagement& powerManagement;
        platform::Backlight& backlight;
        platform::Displays& displays;
        platform::PowerSourceEvents& powerSources;
        Sudoers& sudoers;
        // Made on the first nudge.
        std::function<platform::PointerMotion&()> pointer;
        // A watch that says when applications start or quit.
        std::function<std::unique_ptr<platform::WindowWatch>()> makeAppWatch;
        // The identities of the running applications.
        std::function<QStringList()> runningAppIdentities;
        // The machine's own battery; none without one.
        std::function<std::optional<BatteryInfo>()> batterySnapshot;
    };

    static constexpr const char* systemAssertionName = "Quorvelle: keep the Mac awake";
    static constexpr const char* displayAssertionName = "Quorvelle: keep the display on";

    explicit KeepAwakeManager(Services services, QObject* parent = nullptr);
    ~KeepAwakeManager() override;

    static KeepAwakeManager& shared();

    // --- published state
    bool isActive() const { return m_isActive; }
    std::optional<QDateTime> endDate() const { return m_endDate; }
    QDateTime endDateOrInvalid() const { return m_endDate.value_or(QDateTime()); }
    std::optional<SessionTrigger> sessionTrigger() const { return m_sessionTrigger; }
    bool isAutomatic() const { return m_sessionTrigger == SessionTrigger::automation; }
    QStringList runningAppBundleIDs() const { return m_runningAppBundleIDs; }
    KeepAwakeAutomationConditions activeAutomationConditions() const { return m_activeAutomationConditions; }
    // A manual session with an end: views that show it count down every second.
    bool hasCountdown() const { return m_isActive && !isAutomatic() && m_endDate; }
    // The session's state in a line, as the card and the settings show it at `now`.
    QString sessionStatusText(const QDateTime& now) const;
    bool clamshellActive() const { return m_clamshellActive; }
    bool passwordlessClamshell() const { return m_passwordlessClamshell; }
    bool clamshellSetupInProgress() const { return m_clamshellSetupInProgress; }
    bool clamshellSetupFailed() const { return m_clamshellSetupFailed; }
    bool clamshellPreferred() const { return m_clamshellPreferred; }
    void setClamshellPreferred(bool preferred);
    bool dimScreenOnLidClose() const { return m_dimScreenOnLidClose; }
    void setDimScreenOnLidClose(bool dim);

    // Whether the running session is paused while the screen is locked.
    bool isPausedForScreenLock() const { return m_sessionPausedForScreenLock; }
    bool recoveryCompleted() const { return m_recoveryCompleted; }
    bool isTerminating() const { return m_isTerminating; }
    // Whether a session's assertions are held now (for tests and the self-check).
    bool holdsSystemAssertion() const { return m_systemAssertion.has_value(); }
    bool holdsDisplayAssertion() const { return m_displayAssertion.has_value(); }
    bool isJiggleTimerRunning() const { return m_mouseJiggleTimer.has_value(); }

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
    static constexpr double batteryCheckInterval = 30;
    static constexpr double batteryCheckTolerance = 5;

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
    void clamshellPreferredChanged();
    void dimScreenOnLidCloseChanged();
    // Any change of what the status item shows: the session, its end or trigger, its conditions.
    void sessionStateChanged();

private:
    // sessions
    void activate(std::optional<QDateTime> end, SessionTrigger trigger);
    void scheduleEnd(const QDateTime& end);
    void endTimerFired();
    void applyAssertions();
    void releaseAssertions();
    void startBatteryWatch();
    void stopBatteryWatch();
    void checkBattery();
    bool batteryBlocksAutomation() const;
    void syncMouseJiggleTimer();
    void stopMouseJiggleTimer();
    void jiggleMousePointer();
    void applyPreferenceSync();
    void assertionAnswered(platform::PowerInhibit::AssertionID id, int code);

    // automation
    void syncAutomationMonitoring();
    void stopAutomationMonitoring();
    void setScreenMonitoringEnabled(bool enabled);
    void setPowerMonitoringEnabled(bool enabled);
    void setRunningAppsMonitoringEnabled(bool enabled);
    void scheduleAutomationEvaluation(double delay);
    void evaluateAutomation();
    KeepAwakeAutomationConditions currentMatchingAutomationConditions();
    KeepAwakeAutomationConditions currentEnabledAutomationConditions() const;
    bool continueAutomaticallyAfterTimerIfNeeded();
    void syncScreenLockMonitoring();
    void screenLockChanged(bool locked);
    void syncSessionWithScreenLock();

    // lid-closed mode
    void applyClamshellPreference();
    void prepareClamshellPreference();
    void finishClamshellSetup(bool ok, const QUuid& requestID);
    void markClamshellSetupFailed();
    void enableClamshell();
    void disableClamshell(bool synchronous);
    void afterRestore(bool synchronous);
    void sleepIfLidAlreadyClosed(int attemptsLeft, bool synchronous, std::optional<int> generation);
    void setSleepDisabledMarker(bool disabled);
    bool sleepDisabledMarker() const;

    // lid dimming
    void syncLidDimmingObserver();
    void installLidWatch();
    void removeLidWatch();
    void lidChanged();
    void applyDimmingAction(LidDimmingSupport::Action action);
    void attemptDisplayRestore(double level, int attemptsLeft);

    // recovery
    void finishRecovery(std::function<void()> completion);

    // published setters
    void setActive(bool active);
    void setEndDate(std::optional<QDateTime> end);
    void setSessionTrigger(std::optional<SessionTrigger> trigger);
    void setActiveAutomationConditions(const KeepAwakeAutomationConditions& conditions);
    void setClamshellActive(bool active);
    void setPasswordlessClamshell(bool passwordless);
    void setClamshellSetupInProgress(bool inProgress);
    void setClamshellSetupFailed(bool failed);

    // Asks the lid lock's queue (`ask` hands its reply on) and runs `done` with the answer back on
    // the main thread, unless the manager is gone by then. Nothing waits for the queue: a logind
    // that does not answer holds up neither a thread nor the quit.
    void askLidLock(const std::function<void(std::function<void(bool)>)>& ask, std::function<void(bool)> done);
    bool featureAvailable() const;

    Services m_services;

    bool m_isActive = false;
    std::optional<QDateTime> m_endDate;
    std::optional<SessionTrigger> m_sessionTrigger;
    QStringList m_runningAppBundleIDs;
    KeepAwakeAutomationConditions m_activeAutomationConditions;
    bool m_clamshellActive = false;
    bool m_passwordlessClamshell = false;
    bool m_clamshellSetupInProgress = false;
    bool m_clamshellSetupFailed = false;
    bool m_clamshellPreferred = false;
    bool m_dimScreenOnLidClose = false;

    std::optional<platform::PowerInhibit::AssertionID> m_systemAssertion;
    std::optional<platform::PowerInhibit::AssertionID> m_displayAssertion;
    std::optional<platform::TimerId> m_endTimer;
    std::optional<platform::TimerId> m_batteryTimer;
    std::optional<platform::TimerId> m_mouseJiggleTimer;
    double m_mouseJiggleInterval = 0;
    std::optional<platform::TimerId> m_pendingMouseReturn;

    bool m_screenParametersObserved = false;
    bool m_screenLockObserved = false;
    bool m_powerSourceObserved = false;
    std::unique_ptr<platform::WindowWatch> m_runningAppsWatch;
    std::optional<platform::TimerId> m_automationEvaluation;
    std::optional<bool> m_lastExternalDisplayConnected;
    bool m_screenLocked = false;
    bool m_sessionPausedForScreenLock = false;
    bool m_automationSuppressedUntilConditionsClear = false;
    bool m_recoveryCompleted = false;
    bool m_isTerminating = false;

    bool m_clamshellEnablePending = false;
    bool m_clamshellRestorePending = false;
    int m_clamshellOperationGeneration = 0;
    std::optional<QUuid> m_clamshellSetupID;
    int m_lidSleepGeneration = 0;
    int m_lidSleepAttemptsRemaining = 0;
    bool m_lidWatchInstalled = false;
    std::optional<bool> m_lidClosedForDimming;
    std::optional<double> m_savedDisplayBrightness;
    bool m_clamshellSetupRetried = false;
    bool m_preferenceSyncScheduled = false;
};
