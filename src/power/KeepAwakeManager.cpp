#include "power/KeepAwakeManager.h"

#include "core/features/AppFeature.h"
#include "core/localization/L10n.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/system/InstalledApps.h"
#include "core/system/Sudoers.h"
#include "monitor/SystemInfo.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/RunningApps.h"
#include "platform/hw/Backlight.h"
#include "platform/hw/Displays.h"
#include "platform/hw/PowerSourceEvents.h"
#include "platform/input/PointerMotion.h"
#include "platform/session/PowerManagement.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"
#include "power/KeepAwakeAutomationSupport.h"
#include "power/KeepAwakeTexts.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <algorithm>

Q_LOGGING_CATEGORY(lcKeepAwake, "quorvelle.keep-awake")

using Support = KeepAwakeAutomationSupport::Action;

namespace {
constexpr int displayRestoreAttempts = 6;
constexpr int lidSleepAttempts = 10;
constexpr double retryDelay = 0.5;
constexpr double pointerReturnDelay = 0.08;
constexpr double displayChangeDelay = 0.35;
constexpr double powerOrAppChangeDelay = 0.1;
} // namespace

KeepAwakeManager::KeepAwakeManager(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    // Creation: the two lid options are read once; everything else is read when used.
    m_clamshellPreferred = m_services.defaults.boolValue(DefaultsKey::clamshellPreferred);
    m_dimScreenOnLidClose = m_services.defaults.boolValue(DefaultsKey::dimScreenOnLidClose);
    refreshPasswordlessStatus();

    // Any number of settings changes within one turn lead to one sync.
    connect(&m_services.defaults, &platform::UserDefaults::valuesChanged, this, [this] {
        if (m_preferenceSyncScheduled)
            return;
        m_preferenceSyncScheduled = true;
        QPointer<KeepAwakeManager> self(this);
        platform::MainQueue::post([self] {
            if (!self)
                return;
            self->m_preferenceSyncScheduled = false;
            if (!self->m_isTerminating)
                self->applyPreferenceSync();
        });
    });
    connect(&m_services.power, &platform::PowerInhibit::creationFinished, this, &KeepAwakeManager::assertionAnswered);
    // A timer on the monotonic clock does not run while the machine sleeps: an end that passed
    // meanwhile is due at once.
    connect(&m_services.session, &platform::SessionActivity::didWake, this, [this] {
        if (m_endDate)
            scheduleEnd(*m_endDate);
    });
}

KeepAwakeManager::~KeepAwakeManager() {
    for (auto timer : {m_endTimer, m_batteryTimer, m_mouseJiggleTimer, m_pendingMouseReturn, m_automationEvaluation})
        if (timer)
            m_services.clock.cancel(*timer);
    releaseAssertions();
    removeLidWatch();
}

KeepAwakeManager& KeepAwakeManager::shared() {
    static KeepAwakeManager* manager = [] {
        platform::Platform& p = platform::Platform::shared();
        static std::unique_ptr<platform::PowerInhibit> power = p.makePowerInhibit();
        Services services{
            p.userDefaults(),
            p.clock(),
            *power,
            p.sessionActivity(),
            p.powerManagement(),
            p.backlight(),
            p.displays(),
            p.powerSourceEvents(),
            Sudoers::shared(),
            [] () -> platform::PointerMotion& { return platform::Platform::shared().pointerMotion(); },
            [] { return platform::Platform::shared().windowSystem().makeWatch(); },
            [] {
                QStringList identities;
                for (const auto& app : platform::Platform::shared().runningApps().runningApplications())
                    if (const auto record = InstalledApps::runningApplication(app, false))
                        if (const auto identity = record->identity())
                            identities << *identity;
                return identities;
            },
            [] { return SystemInfo::batterySnapshot(); },
        };
        return new KeepAwakeManager(std::move(services));
    }();
    return *manager;
}

bool KeepAwakeManager::featureAvailable() const { return isAvailable(AppFeature::keepAwake, m_services.defaults); }

// ---------------------------------------------------------------------------------------------
// Published setters

void KeepAwakeManager::setActive(bool active) {
    if (m_isActive == active)
        return;
    m_isActive = active;
    Q_EMIT isActiveChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setEndDate(std::optional<QDateTime> end) {
    if (m_endDate == end)
        return;
    m_endDate = std::move(end);
    Q_EMIT endDateChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setSessionTrigger(std::optional<SessionTrigger> trigger) {
    if (m_sessionTrigger == trigger)
        return;
    m_sessionTrigger = trigger;
    Q_EMIT sessionTriggerChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setActiveAutomationConditions(const KeepAwakeAutomationConditions& conditions) {
    if (m_activeAutomationConditions == conditions)
        return;
    m_activeAutomationConditions = conditions;
    Q_EMIT activeAutomationConditionsChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setClamshellActive(bool active) {
    if (m_clamshellActive == active)
        return;
    m_clamshellActive = active;
    Q_EMIT clamshellActiveChanged();
    syncLidDimmingObserver();
}

void KeepAwakeManager::setPasswordlessClamshell(bool passwordless) {
    if (m_passwordlessClamshell == passwordless)
        return;
    m_passwordlessClamshell = passwordless;
    Q_EMIT passwordlessClamshellChanged();
}

void KeepAwakeManager::setClamshellSetupInProgress(bool inProgress) {
    if (m_clamshellSetupInProgress == inProgress)
        return;
    m_clamshellSetupInProgress = inProgress;
    Q_EMIT clamshellSetupInProgressChanged();
}

void KeepAwakeManager::setClamshellSetupFailed(bool failed) {
    if (m_clamshellSetupFailed == failed)
        return;
    m_clamshellSetupFailed = failed;
    Q_EMIT clamshellSetupFailedChanged();
}

void KeepAwakeManager::askLidLock(const std::function<void(std::function<void(bool)>)>& ask,
                                  std::function<void(bool)> done) {
    QPointer<KeepAwakeManager> self(this);
    ask([self, done = std::move(done)](bool answer) {
        platform::MainQueue::post([self, done, answer] {
            if (self)
                done(answer);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Sessions

void KeepAwakeManager::activate(std::optional<QDateTime> end, SessionTrigger trigger) {
    if (m_isTerminating || !featureAvailable())
        return;
    ++m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
    if (m_endTimer)
        m_services.clock.cancel(*m_endTimer);
    m_endTimer.reset();

    syncScreenLockMonitoring();
    if (m_screenLocked) {
        const bool pause = m_services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
        m_sessionPausedForScreenLock = pause;
        if (!pause)
            applyAssertions();
    } else {
        m_sessionPausedForScreenLock = false;
        applyAssertions();
    }
    setSessionTrigger(trigger);
    if (trigger == SessionTrigger::manual)
        setActiveAutomationConditions({});
    setActive(true);
    if (end) {
        setEndDate(end);
        scheduleEnd(*end);
    } else {
        setEndDate(std::nullopt);
    }
    if (!m_sessionPausedForScreenLock)
        startBatteryWatch();
    syncMouseJiggleTimer();
    if (m_clamshellPreferred && !m_sessionPausedForScreenLock)
        applyClamshellPreference();
}

void KeepAwakeManager::activate(int minutes) {
    m_automationSuppressedUntilConditionsClear = false;
    const qint64 m = Defaults::sanitizedDefaultDuration(minutes);
    if (m < 1)
        activate(std::nullopt, SessionTrigger::manual);
    else
        activate(m_services.clock.now().addSecs(m * 60), SessionTrigger::manual);
}

void KeepAwakeManager::activate(const QDateTime& until) {
    if (!until.isValid() || until <= m_services.clock.now())
        return;
    m_automationSuppressedUntilConditionsClear = false;
    activate(std::optional<QDateTime>(until), SessionTrigger::manual);
}

void KeepAwakeManager::toggle() {
    if (m_isActive) {
        if (m_sessionTrigger == SessionTrigger::automation) {
            m_automationSuppressedUntilConditionsClear = true;
        } else if (KeepAwakeAutomationSupport::conditionsSatisfied(
                       currentMatchingAutomationConditions(), currentEnabledAutomationConditions(),
                       m_services.defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll))) {
            m_automationSuppressedUntilConditionsClear = true;
        }
        deactivate(EndReason::manual);
        return;
    }
    activate(int(m_services.defaults.integerValue(DefaultsKey::defaultDuration)));
}

void KeepAwakeManager::activateOnLaunchIfNeeded() {
    if (featureAvailable() && m_services.defaults.boolValue(DefaultsKey::keepAwakeAutoStart) && !m_isActive)
        activate(int(m_services.defaults.integerValue(DefaultsKey::defaultDuration)));
}

void KeepAwakeManager::extend(int minutes) {
    if (!m_isActive || !m_endDate)
        return;
    const QDateTime now = m_services.clock.now();
    const QDateTime base = std::max(now, *m_endDate);
    const QDateTime end = base.addSecs(qint64(minutes) * 60);
    setEndDate(end);
    scheduleEnd(end);
}

void KeepAwakeManager::deactivate(EndReason reason) {
    const bool wasActive = m_isActive;
    if (reason == EndReason::quit) {
        m_isTerminating = true;
        m_clamshellSetupID.reset();
        setClamshellSetupInProgress(false);
        stopAutomationMonitoring();
    }
    if (m_endTimer)
        m_services.clock.cancel(*m_endTimer);
    m_endTimer.reset();
    releaseAssertions();
    // The end date goes with the rest, so that observers never see a session without its end.
    m_sessionPausedForScreenLock = false;
    setActiveAutomationConditions({});
    setSessionTrigger(std::nullopt);
    setEndDate(std::nullopt);
    setActive(false);
    stopBatteryWatch();
    stopMouseJiggleTimer();
    if (clamshellNeedsRestore())
        disableClamshell(reason == EndReason::quit);
    else if (reason == EndReason::quit && m_lidSleepAttemptsRemaining > 0)
        sleepIfLidAlreadyClosed(m_lidSleepAttemptsRemaining, true, std::nullopt);
    if (wasActive && (reason == EndReason::timer || reason == EndReason::battery) && onSessionEnded)
        onSessionEnded(reason);
}

void KeepAwakeManager::scheduleEnd(const QDateTime& end) {
    if (m_endTimer)
        m_services.clock.cancel(*m_endTimer);
    const double delay = std::max<double>(0, m_services.clock.now().msecsTo(end) / 1000.0);
    QPointer<KeepAwakeManager> self(this);
    // No tolerance: a timed session ends on time.
    m_endTimer = m_services.clock.schedule(delay, [self] {
        if (self)
            self->endTimerFired();
    });
}

void KeepAwakeManager::endTimerFired() {
    m_endTimer.reset();
    if (!continueAutomaticallyAfterTimerIfNeeded())
        deactivate(EndReason::timer);
}

void KeepAwakeManager::applyAssertions() {
    if (!m_systemAssertion) {
        const auto made = m_services.power.create(platform::PowerInhibit::Kind::PreventUserIdleSystemSleep,
                                                  QString::fromLatin1(systemAssertionName));
        if (made)
            m_systemAssertion = made.value();
    }
    const bool allowDisplaySleep = m_services.defaults.boolValue(DefaultsKey::keepAwakeAllowDisplaySleep);
    if (!allowDisplaySleep && !m_displayAssertion) {
        const auto made = m_services.power.create(platform::PowerInhibit::Kind::PreventUserIdleDisplaySleep,
                                                  QString::fromLatin1(displayAssertionName));
        if (made)
            m_displayAssertion = made.value();
    } else if (allowDisplaySleep && m_displayAssertion) {
        m_services.power.release(*m_displayAssertion);
        m_displayAssertion.reset();
    }
}

void KeepAwakeManager::releaseAssertions() {
    if (m_systemAssertion)
        m_services.power.release(*m_systemAssertion);
    m_systemAssertion.reset();
    if (m_displayAssertion)
        m_services.power.release(*m_displayAssertion);
    m_displayAssertion.reset();
}

void KeepAwakeManager::assertionAnswered(platform::PowerInhibit::AssertionID id, int code) {
    if (code == 0)
        return;
    // Refused: not held, so the next application of the settings asks again.
    if (m_systemAssertion == id)
        m_systemAssertion.reset();
    if (m_displayAssertion == id)
        m_displayAssertion.reset();
    qCInfo(lcKeepAwake) << "a power assertion was refused:" << code;
}

void KeepAwakeManager::startBatteryWatch() {
    stopBatteryWatch();
    QPointer<KeepAwakeManager> self(this);
    m_batteryTimer = m_services.clock.schedule(
        batteryCheckInterval,
        [self] {
            if (self)
                self->checkBattery();
        },
        platform::TimerOptions{true, batteryCheckTolerance});
    checkBattery();
}

void KeepAwakeManager::stopBatteryWatch() {
    if (m_batteryTimer)
        m_services.clock.cancel(*m_batteryTimer);
    m_batteryTimer.reset();
}

void KeepAwakeManager::checkBattery() {
    const qint64 limit = Defaults::sanitizedBatteryLimit(m_services.defaults.integerValue(DefaultsKey::batteryLimit));
    if (limit <= 0 || !m_isActive)
        return;
    const auto battery = m_services.batterySnapshot();
    if (battery && battery->isOnBattery && battery->percent <= limit)
        deactivate(EndReason::battery);
}

bool KeepAwakeManager::batteryBlocksAutomation() const {
    const qint64 limit = Defaults::sanitizedBatteryLimit(m_services.defaults.integerValue(DefaultsKey::batteryLimit));
    if (limit < 1)
        return false;
    const auto battery = m_services.batterySnapshot();
    return battery && battery->isOnBattery && battery->percent <= limit;
}

void KeepAwakeManager::syncMouseJiggleTimer() {
    const bool wanted = m_isActive && !m_sessionPausedForScreenLock &&
                        m_services.defaults.boolValue(DefaultsKey::keepAwakeMouseJiggleEnabled);
    if (!wanted) {
        stopMouseJiggleTimer();
        return;
    }
    const double interval =
        double(Defaults::sanitizedKeepAwakeMouseJiggleInterval(m_services.defaults.integerValue(DefaultsKey::keepAwakeMouseJiggleInterval))) * 60;
    // An unchanged interval keeps the running timer, so a settings sync never shifts its phase.
    if (m_mouseJiggleTimer && m_mouseJiggleInterval == interval)
        return;
    stopMouseJiggleTimer();
    QPointer<KeepAwakeManager> self(this);
    m_mouseJiggleInterval = interval;
    m_mouseJiggleTimer = m_services.clock.schedule(
        interval,
        [self] {
            if (self)
                self->jiggleMousePointer();
        },
        platform::TimerOptions{true, std::min(interval * 0.1, 10.0)});
}

void KeepAwakeManager::stopMouseJiggleTimer() {
    if (m_mouseJiggleTimer)
        m_services.clock.cancel(*m_mouseJiggleTimer);
    m_mouseJiggleTimer.reset();
    m_mouseJiggleInterval = 0;
    if (m_pendingMouseReturn)
        m_services.clock.cancel(*m_pendingMouseReturn);
    m_pendingMouseReturn.reset();
}

void KeepAwakeManager::jiggleMousePointer() {
    if (!m_isActive || !m_services.defaults.boolValue(DefaultsKey::keepAwakeMouseJiggleEnabled)) {
        syncMouseJiggleTimer();
        return;
    }
    platform::PointerMotion& pointer = m_services.pointer();
    const auto location = pointer.location();
    const auto displays = location ? pointer.activeDisplayBounds() : std::nullopt;
    const auto target = displays && !displays->isEmpty() ? KeepAwakeAutomationSupport::jiggleTarget(*location, *displays)
                                                        : std::nullopt;
    if (!target) {
        syncMouseJiggleTimer();
        return;
    }
    if (!pointer.moveTo(*target))
        return;
    if (m_pendingMouseReturn)
        m_services.clock.cancel(*m_pendingMouseReturn);
    QPointer<KeepAwakeManager> self(this);
    const QPointF original = *location;
    const QPointF moved = *target;
    m_pendingMouseReturn = m_services.clock.schedule(pointerReturnDelay, [self, original, moved] {
        if (!self)
            return;
        self->m_pendingMouseReturn.reset();
        platform::PointerMotion& pointer = self->m_services.pointer();
        const auto now = pointer.location();
        // A user who moved the pointer further keeps it where it is.
        if (now && KeepAwakeAutomationSupport::isNearJiggleTarget(*now, moved))
            pointer.moveTo(original);
    });
}

void KeepAwakeManager::applyPreferenceSync() {
    syncAutomationMonitoring();
    if (m_isActive && !m_sessionPausedForScreenLock)
        applyAssertions();
    syncMouseJiggleTimer();
}

void KeepAwakeManager::syncWithPreferences() {
    if (m_isTerminating)
        return;
    applyPreferenceSync();
}

void KeepAwakeManager::syncWithFeatures() {
    if (featureAvailable()) {
        syncWithPreferences();
        return;
    }
    stopAutomationMonitoring();
    if (m_isActive)
        deactivate(EndReason::manual);
}

// ---------------------------------------------------------------------------------------------
// Automation

KeepAwakeAutomationConditions KeepAwakeManager::currentEnabledAutomationConditions() const {
    const platform::UserDefaults& d = m_services.defaults;
    return KeepAwakeAutomationSupport::enabledConditions(d.boolValue(DefaultsKey::keepAwakeExternalDisplay),
                                                         d.boolValue(DefaultsKey::keepAwakeConnectedToPower),
                                                         d.boolValue(DefaultsKey::keepAwakeRunningApps),
                                                         !m_runningAppBundleIDs.isEmpty());
}

KeepAwakeAutomationConditions KeepAwakeManager::currentMatchingAutomationConditions() {
    const platform::UserDefaults& d = m_services.defaults;
    const bool displayEnabled = d.boolValue(DefaultsKey::keepAwakeExternalDisplay);
    const bool powerEnabled = d.boolValue(DefaultsKey::keepAwakeConnectedToPower);
    const bool appsEnabled = d.boolValue(DefaultsKey::keepAwakeRunningApps);
    if (displayEnabled) {
        // A failed reading keeps the last answer.
        if (const auto displays = m_services.displays.onlineDisplays()) {
            QList<bool> builtIn;
            for (const auto& display : *displays)
                builtIn << display.builtIn;
            m_lastExternalDisplayConnected = KeepAwakeAutomationSupport::hasExternalDisplay(builtIn);
        }
    }
    bool onPower = false;
    if (powerEnabled) {
        const auto battery = m_services.batterySnapshot();
        onPower = battery && !battery->isOnBattery;
    }
    bool appsRunning = false;
    if (appsEnabled && !m_runningAppBundleIDs.isEmpty())
        appsRunning = KeepAwakeAutomationSupport::selectedAppsAreRunning(m_runningAppBundleIDs, m_services.runningAppIdentities());
    return KeepAwakeAutomationSupport::matchingConditions(displayEnabled, m_lastExternalDisplayConnected.value_or(false),
                                                          powerEnabled, onPower, appsEnabled, appsRunning);
}

void KeepAwakeManager::evaluateAutomation() {
    if (!m_recoveryCompleted || m_isTerminating)
        return;
    const KeepAwakeAutomationConditions matching = currentMatchingAutomationConditions();
    const KeepAwakeAutomationConditions enabled = currentEnabledAutomationConditions();
    const bool requireAll = m_services.defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll);
    const bool satisfied = KeepAwakeAutomationSupport::conditionsSatisfied(matching, enabled, requireAll);
    const bool automatic = m_isActive && m_sessionTrigger == SessionTrigger::automation;

    if (m_automationSuppressedUntilConditionsClear) {
        if (!satisfied)
            m_automationSuppressedUntilConditionsClear = false;
        if (automatic)
            deactivate(EndReason::manual);
        return;
    }
    if (m_screenLocked && m_services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked)) {
        if (automatic)
            setActiveAutomationConditions(matching);
        return;
    }
    if (automatic)
        setActiveAutomationConditions(matching);
    switch (KeepAwakeAutomationSupport::action(featureAvailable(), matching, enabled, requireAll, m_isActive, automatic)) {
    case Support::none: return;
    case Support::deactivate: deactivate(EndReason::manual); return;
    case Support::activate:
        if (batteryBlocksAutomation())
            return; // the next evaluation tries again
        setActiveAutomationConditions(matching);
        activate(std::nullopt, SessionTrigger::automation);
        return;
    }
}

bool KeepAwakeManager::continueAutomaticallyAfterTimerIfNeeded() {
    if (m_sessionTrigger != SessionTrigger::manual || !featureAvailable() || m_automationSuppressedUntilConditionsClear)
        return false;
    if (batteryBlocksAutomation())
        return false;
    const KeepAwakeAutomationConditions matching = currentMatchingAutomationConditions();
    if (!KeepAwakeAutomationSupport::conditionsSatisfied(matching, currentEnabledAutomationConditions(),
                                                         m_services.defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll)))
        return false;
    setActiveAutomationConditions(matching);
    activate(std::nullopt, SessionTrigger::automation);
    return true;
}

void KeepAwakeManager::automationPreferencesDidChange() {
    m_automationSuppressedUntilConditionsClear = false;
    if (m_isTerminating)
        return;
    applyPreferenceSync();
}

void KeepAwakeManager::syncAutomationMonitoring() {
    const bool available = featureAvailable();
    const QStringList ids = Defaults::sanitizedBundleIdentifierList(
        m_services.defaults.stringArrayValue(DefaultsKey::keepAwakeRunningAppBundleIDs).value_or(QStringList()));
    if (ids != m_runningAppBundleIDs) {
        m_runningAppBundleIDs = ids;
        Q_EMIT runningAppBundleIDsChanged();
    }
    syncScreenLockMonitoring();
    const platform::UserDefaults& d = m_services.defaults;
    setScreenMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeExternalDisplay));
    setPowerMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeConnectedToPower));
    setRunningAppsMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeRunningApps) &&
                                    !m_runningAppBundleIDs.isEmpty());
    evaluateAutomation();
}

void KeepAwakeManager::stopAutomationMonitoring() {
    if (m_automationEvaluation)
        m_services.clock.cancel(*m_automationEvaluation);
    m_automationEvaluation.reset();
    setScreenMonitoringEnabled(false);
    setPowerMonitoringEnabled(false);
    setRunningAppsMonitoringEnabled(false);
    if (m_screenLockObserved) {
        disconnect(&m_services.session, &platform::SessionActivity::lockedChanged, this, nullptr);
        m_screenLockObserved = false;
    }
    m_screenLocked = false;
    m_sessionPausedForScreenLock = false;
    setActiveAutomationConditions({});
}

void KeepAwakeManager::setScreenMonitoringEnabled(bool enabled) {
    if (enabled == m_screenParametersObserved)
        return;
    m_screenParametersObserved = enabled;
    if (enabled) {
        connect(&m_services.displays, &platform::Displays::configurationChanged, this,
                [this] { scheduleAutomationEvaluation(displayChangeDelay); });
    } else {
        disconnect(&m_services.displays, &platform::Displays::configurationChanged, this, nullptr);
        m_lastExternalDisplayConnected.reset();
    }
}

void KeepAwakeManager::setPowerMonitoringEnabled(bool enabled) {
    if (enabled == m_powerSourceObserved)
        return;
    m_powerSourceObserved = enabled;
    if (enabled) {
        connect(&m_services.powerSources, &platform::PowerSourceEvents::changed, this,
                [this] { scheduleAutomationEvaluation(powerOrAppChangeDelay); });
        m_services.powerSources.start();
    } else {
        m_services.powerSources.stop();
        disconnect(&m_services.powerSources, &platform::PowerSourceEvents::changed, this, nullptr);
    }
}

void KeepAwakeManager::setRunningAppsMonitoringEnabled(bool enabled) {
    if (enabled == (m_runningAppsWatch != nullptr))
        return;
    if (!enabled) {
        m_runningAppsWatch.reset();
        return;
    }
    m_runningAppsWatch = m_services.makeAppWatch ? m_services.makeAppWatch() : nullptr;
    if (m_runningAppsWatch)
        connect(m_runningAppsWatch.get(), &platform::WindowWatch::clientListChanged, this,
                [this] { scheduleAutomationEvaluation(powerOrAppChangeDelay); });
}

void KeepAwakeManager::scheduleAutomationEvaluation(double delay) {
    if (m_automationEvaluation)
        m_services.clock.cancel(*m_automationEvaluation);
    QPointer<KeepAwakeManager> self(this);
    m_automationEvaluation = m_services.clock.schedule(delay, [self] {
        if (!self)
            return;
        self->m_automationEvaluation.reset();
        self->evaluateAutomation();
    });
}

void KeepAwakeManager::syncScreenLockMonitoring() {
    const bool wanted = featureAvailable() && m_services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
    if (wanted && !m_screenLockObserved) {
        m_screenLockObserved = true;
        connect(&m_services.session, &platform::SessionActivity::lockedChanged, this, &KeepAwakeManager::screenLockChanged);
        m_screenLocked = m_services.session.isLocked();
        syncSessionWithScreenLock();
    } else if (!wanted && m_screenLockObserved) {
        m_screenLockObserved = false;
        disconnect(&m_services.session, &platform::SessionActivity::lockedChanged, this, nullptr);
        m_screenLocked = false;
        syncSessionWithScreenLock();
    }
}

void KeepAwakeManager::screenLockChanged(bool locked) {
    if (locked == m_screenLocked)
        return;
    m_screenLocked = locked;
    syncSessionWithScreenLock();
    evaluateAutomation();
}

void KeepAwakeManager::syncSessionWithScreenLock() {
    if (!m_isActive) {
        m_sessionPausedForScreenLock = false;
        return;
    }
    if (m_screenLocked) {
        const bool pause = m_services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
        if (pause == m_sessionPausedForScreenLock)
            return;
        if (pause) {
            m_sessionPausedForScreenLock = true;
            releaseAssertions();
            if (clamshellNeedsRestore())
                disableClamshell(false);
            stopBatteryWatch();
            stopMouseJiggleTimer();
            return;
        }
    } else if (!m_sessionPausedForScreenLock) {
        return;
    }

    // Resume.
    m_sessionPausedForScreenLock = false;
    if (m_endDate && *m_endDate <= m_services.clock.now()) {
        if (!continueAutomaticallyAfterTimerIfNeeded())
            deactivate(EndReason::timer);
        return;
    }
    if (m_sessionTrigger == SessionTrigger::automation &&
        !KeepAwakeAutomationSupport::conditionsSatisfied(currentMatchingAutomationConditions(),
                                                         currentEnabledAutomationConditions(),
                                                         m_services.defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll))) {
        deactivate(EndReason::manual);
        return;
    }
    startBatteryWatch();
    if (m_isActive) {
        applyAssertions();
        syncMouseJiggleTimer();
        if (m_clamshellPreferred)
            applyClamshellPreference();
    }
}

// ---------------------------------------------------------------------------------------------
// Lid-closed mode

bool KeepAwakeManager::sleepDisabledMarker() const { return m_services.defaults.boolValue(DefaultsKey::sleepDisabledFlag); }

void KeepAwakeManager::setSleepDisabledMarker(bool disabled) {
    m_services.defaults.setValue(DefaultsKey::sleepDisabledFlag, disabled);
    // The marker must survive a crash that follows at once.
    m_services.defaults.synchronize();
}

bool KeepAwakeManager::clamshellNeedsRestore() const {
    if (m_clamshellActive || m_clamshellEnablePending || m_clamshellRestorePending)
        return true;
    return sleepDisabledMarker();
}

void KeepAwakeManager::setClamshellPreferred(bool preferred) {
    if (preferred == m_clamshellPreferred)
        return;
    m_clamshellPreferred = preferred;
    Q_EMIT clamshellPreferredChanged();
    m_services.defaults.setValue(DefaultsKey::clamshellPreferred, preferred);
    setClamshellSetupFailed(false);
    if (m_isTerminating)
        return;
    if (preferred) {
        if (!m_sessionPausedForScreenLock)
            applyClamshellPreference();
        return;
    }
    const bool needsRestore = clamshellNeedsRestore();
    setClamshellSetupInProgress(false);
    m_clamshellSetupID.reset();
    if (needsRestore)
        disableClamshell(false);
}

void KeepAwakeManager::applyClamshellPreference() {
    if (m_isTerminating || m_clamshellRestorePending)
        return;
    m_clamshellSetupRetried = false;
    if (m_passwordlessClamshell) {
        if (m_isActive && !m_sessionPausedForScreenLock)
            enableClamshell();
        return;
    }
    prepareClamshellPreference();
}

void KeepAwakeManager::prepareClamshellPreference() {
    if (m_isTerminating || m_clamshellRestorePending || !m_clamshellPreferred || m_clamshellSetupInProgress)
        return;
    const QUuid requestID = QUuid::createUuid();
    m_clamshellSetupID = requestID;
    setClamshellSetupInProgress(true);
    setClamshellSetupFailed(false);
    Sudoers& sudoers = m_services.sudoers;
    askLidLock([&sudoers](auto reply) { sudoers.isConfigured(std::move(reply)); },
                  [this, requestID, &sudoers](bool configured) {
                      if (m_isTerminating || m_clamshellSetupID != requestID)
                          return;
                      if (configured) {
                          finishClamshellSetup(true, requestID);
                          return;
                      }
                      QPointer<KeepAwakeManager> self(this);
                      sudoers.install([self, requestID](bool ok) {
                          platform::MainQueue::post([self, requestID, ok] {
                              if (self)
                                  self->finishClamshellSetup(ok, requestID);
                          });
                      });
                  });
}

void KeepAwakeManager::finishClamshellSetup(bool ok, const QUuid& requestID) {
    if (m_isTerminating || m_clamshellSetupID != requestID)
        return;
    m_clamshellSetupID.reset();
    setClamshellSetupInProgress(false);
    setPasswordlessClamshell(ok);
    if (!ok) {
        markClamshellSetupFailed();
        return;
    }
    if (m_isActive && m_clamshellPreferred && !m_sessionPausedForScreenLock)
        enableClamshell();
}

void KeepAwakeManager::markClamshellSetupFailed() {
    setClamshellSetupInProgress(false);
    if (!m_clamshellPreferred)
        return;
    setClamshellPreferred(false);
    setClamshellSetupFailed(true);
}

void KeepAwakeManager::enableClamshell() {
    if (m_isTerminating || !m_isActive || !m_clamshellPreferred || m_sessionPausedForScreenLock || m_clamshellActive ||
        m_clamshellEnablePending || m_clamshellRestorePending)
        return;
    const int generation = ++m_clamshellOperationGeneration;
    m_clamshellEnablePending = true;
    setSleepDisabledMarker(true);
    QPointer<KeepAwakeManager> self(this);
    m_services.sudoers.pmsetDisableSleep(true, [self, generation](bool ok) {
        platform::MainQueue::post([self, generation, ok] {
            if (!self || self->m_isTerminating || generation != self->m_clamshellOperationGeneration)
                return;
            KeepAwakeManager& m = *self;
            m.m_clamshellEnablePending = false;
            const bool stillWanted = m.m_isActive && m.m_clamshellPreferred && !m.m_sessionPausedForScreenLock;
            if (ok) {
                m.setPasswordlessClamshell(true);
                if (stillWanted)
                    m.setClamshellActive(true);
                else
                    m.disableClamshell(false);
                return;
            }
            m.setPasswordlessClamshell(false);
            if (!stillWanted)
                return;
            if (m.m_clamshellSetupRetried) {
                m.markClamshellSetupFailed();
            } else {
                m.m_clamshellSetupRetried = true;
                m.prepareClamshellPreference();
            }
        });
    });
}

void KeepAwakeManager::disableClamshell(bool synchronous) {
    if (!synchronous && m_clamshellRestorePending)
        return;
    m_clamshellSetupID.reset();
    setClamshellSetupInProgress(false);
    const int generation = ++m_clamshellOperationGeneration;
    ++m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
    setClamshellActive(false);
    m_clamshellEnablePending = false;
    m_clamshellRestorePending = true;

    if (synchronous) {
        const bool ok = m_services.sudoers.pmsetDisableSleep(false);
        if (generation != m_clamshellOperationGeneration)
            return;
        m_clamshellRestorePending = false;
        if (!ok)
            return; // no prompt while quitting; the next launch repairs
        setSleepDisabledMarker(false);
        afterRestore(true);
        return;
    }

    QPointer<KeepAwakeManager> self(this);
    m_services.sudoers.pmsetDisableSleep(false, [self, generation](bool ok) {
        platform::MainQueue::post([self, generation, ok] {
            if (!self || self->m_isTerminating || generation != self->m_clamshellOperationGeneration)
                return;
            KeepAwakeManager& m = *self;
            if (ok) {
                m.m_clamshellRestorePending = false;
                m.setSleepDisabledMarker(false);
                m.afterRestore(false);
                return;
            }
            QPointer<KeepAwakeManager> again(&m);
            m.m_services.sudoers.restoreSleepWithAuthorization(
                L10n::shared().s().adminPromptClamshellOff,
                [again, generation] {
                    return again && !again->m_isTerminating && generation == again->m_clamshellOperationGeneration;
                },
                [again, generation](bool restored) {
                    platform::MainQueue::post([again, generation, restored] {
                        if (!again || again->m_isTerminating || generation != again->m_clamshellOperationGeneration)
                            return;
                        again->m_clamshellRestorePending = false;
                        again->setPasswordlessClamshell(false);
                        if (!restored)
                            return; // the marker stays for the next launch
                        again->setSleepDisabledMarker(false);
                        again->afterRestore(false);
                    });
                });
        });
    });
}

void KeepAwakeManager::afterRestore(bool synchronous) {
    if (!m_isTerminating && m_isActive && m_clamshellPreferred && !m_sessionPausedForScreenLock) {
        enableClamshell();
        return;
    }
    sleepIfLidAlreadyClosed(lidSleepAttempts, synchronous, std::nullopt);
}

QString KeepAwakeManager::sessionStatusText(const QDateTime& now) const {
    return KeepAwakeTexts::sessionStatus(m_isActive, isAutomatic(), m_activeAutomationConditions, m_endDate, now);
}

void KeepAwakeManager::refreshPasswordlessStatus() {
    if (m_isTerminating || m_clamshellRestorePending)
        return;
    const int generation = m_clamshellOperationGeneration;
    Sudoers& sudoers = m_services.sudoers;
    askLidLock([&sudoers](auto reply) { sudoers.isConfigured(std::move(reply)); },
                  [this, generation](bool configured) {
                      if (m_isTerminating || m_clamshellRestorePending || generation != m_clamshellOperationGeneration)
                          return;
                      setPasswordlessClamshell(configured);
                  });
}

void KeepAwakeManager::sleepIfLidAlreadyClosed(int attemptsLeft, bool synchronous, std::optional<int> generation) {
    if (generation && *generation != m_lidSleepGeneration)
        return;
    const int remembered = m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
    // An unpaused session keeps the machine awake; a paused one does not.
    if (m_isActive && !m_sessionPausedForScreenLock)
        return;
    if (m_clamshellActive)
        return;

    const auto allowed = [](const platform::PowerManagement::LidSleepState& state) {
        if (state.lidClosed != true)
            return false;
        return KeepAwakeAutomationSupport::lidSleepIsAllowed(state.sleepsOnLidClose,
                                                             KeepAwakeAutomationSupport::assertionsFrom(state.inhibitors));
    };
    platform::PowerManagement& power = m_services.powerManagement;
    if (synchronous) {
        for (int left = attemptsLeft; left >= 1; --left) {
            if (!allowed(power.readLidSleepStateNow()) || power.requestSleepNow() || left < 2)
                return;
            QThread::msleep(500);
        }
        return;
    }

    QPointer<KeepAwakeManager> self(this);
    power.readLidSleepState([self, attemptsLeft, remembered, allowed](platform::PowerManagement::LidSleepState state) {
        if (!self || remembered != self->m_lidSleepGeneration || self->m_isTerminating)
            return;
        if ((self->m_isActive && !self->m_sessionPausedForScreenLock) || self->m_clamshellActive || !allowed(state))
            return;
        self->m_services.powerManagement.requestSleep([self, attemptsLeft, remembered](bool accepted) {
            if (!self || accepted || attemptsLeft < 2 || remembered != self->m_lidSleepGeneration)
                return;
            self->m_lidSleepAttemptsRemaining = attemptsLeft - 1;
            self->m_services.clock.schedule(retryDelay, [self, attemptsLeft, remembered] {
                if (self && !self->m_isTerminating)
                    self->sleepIfLidAlreadyClosed(attemptsLeft - 1, false, remembered);
            });
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Lid dimming

void KeepAwakeManager::setDimScreenOnLidClose(bool dim) {
    if (dim == m_dimScreenOnLidClose)
        return;
    m_dimScreenOnLidClose = dim;
    Q_EMIT dimScreenOnLidCloseChanged();
    m_services.defaults.setValue(DefaultsKey::dimScreenOnLidClose, dim);
    if (!dim)
        applyDimmingAction(LidDimmingSupport::restoring(m_savedDisplayBrightness));
    syncLidDimmingObserver();
}

void KeepAwakeManager::syncLidDimmingObserver() {
    const bool observing = m_clamshellActive && m_dimScreenOnLidClose;
    if (!observing) {
        applyDimmingAction(LidDimmingSupport::restoring(m_savedDisplayBrightness));
        if (!m_savedDisplayBrightness) {
            removeLidWatch();
            return;
        }
        // A level is still owed: keep the watch, so that opening the lid restores it.
    }
    if (m_lidWatchInstalled)
        return;
    installLidWatch();
    m_lidClosedForDimming = m_services.powerManagement.lidClosed();
    if (observing && m_lidClosedForDimming == true && !m_savedDisplayBrightness)
        applyDimmingAction(LidDimmingSupport::lidClosed(m_services.backlight.level()));
}

void KeepAwakeManager::installLidWatch() {
    m_lidWatchInstalled = true;
    connect(&m_services.powerManagement, &platform::PowerManagement::lidChanged, this, [this] {
        QPointer<KeepAwakeManager> self(this);
        platform::MainQueue::post([self] {
            if (self)
                self->lidChanged();
        });
    });
    m_services.powerManagement.setWatchingLid(true);
}

void KeepAwakeManager::removeLidWatch() {
    if (!m_lidWatchInstalled)
        return;
    m_lidWatchInstalled = false;
    disconnect(&m_services.powerManagement, &platform::PowerManagement::lidChanged, this, nullptr);
    m_services.powerManagement.setWatchingLid(false);
    m_lidClosedForDimming.reset();
}

void KeepAwakeManager::lidChanged() {
    const bool observing = m_clamshellActive && m_dimScreenOnLidClose;
    if (!m_lidWatchInstalled || (!observing && !m_savedDisplayBrightness))
        return;
    // An unreadable lid counts as open.
    const bool closed = m_services.powerManagement.lidClosed() == true;
    if (m_lidClosedForDimming == closed)
        return;
    m_lidClosedForDimming = closed;
    if (closed) {
        if (observing)
            applyDimmingAction(LidDimmingSupport::lidClosed(m_services.backlight.level()));
    } else {
        applyDimmingAction(LidDimmingSupport::restoring(m_savedDisplayBrightness));
    }
}

void KeepAwakeManager::applyDimmingAction(LidDimmingSupport::Action action) {
    switch (action.kind) {
    case LidDimmingSupport::Action::Kind::dim:
        // Saved before the panel is touched, so a crash in between cannot lose it.
        m_savedDisplayBrightness = action.level;
        m_services.defaults.setValue(DefaultsKey::dimmedDisplaySavedBrightness, action.level);
        m_services.defaults.synchronize();
        m_services.backlight.setLevel(0, [](bool) {});
        qCInfo(lcKeepAwake, "lid closed: dimmed the built-in display, saved %f", action.level);
        return;
    case LidDimmingSupport::Action::Kind::restore: attemptDisplayRestore(action.level, displayRestoreAttempts); return;
    case LidDimmingSupport::Action::Kind::none: return;
    }
}

void KeepAwakeManager::attemptDisplayRestore(double level, int attemptsLeft) {
    QPointer<KeepAwakeManager> self(this);
    m_services.backlight.setLevel(level, [self, level, attemptsLeft](bool ok) {
        if (!self)
            return;
        if (ok) {
            self->m_savedDisplayBrightness.reset();
            self->m_services.defaults.removeValue(DefaultsKey::dimmedDisplaySavedBrightness);
            qCInfo(lcKeepAwake, "restored the built-in display to %f", level);
            self->syncLidDimmingObserver();
            return;
        }
        qCInfo(lcKeepAwake, "restoring the built-in display to %f found no panel yet, %ld retries left", level,
               long(attemptsLeft - 1));
        if (attemptsLeft < 2)
            return; // kept until the lid opens or the next launch
        self->m_services.clock.schedule(retryDelay, [self, level, attemptsLeft] {
            if (self)
                self->attemptDisplayRestore(level, attemptsLeft - 1);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// Recovery

void KeepAwakeManager::recoverIfNeeded(std::function<void()> completion) {
    if (m_isTerminating)
        return;
    const QVariant saved = m_services.defaults.object(DefaultsKey::dimmedDisplaySavedBrightness);
    if (saved.typeId() == QMetaType::Double) {
        m_savedDisplayBrightness = saved.toDouble();
        attemptDisplayRestore(saved.toDouble(), displayRestoreAttempts);
        syncLidDimmingObserver();
    }
    if (!sleepDisabledMarker()) {
        finishRecovery(std::move(completion));
        return;
    }
    m_clamshellSetupID.reset();
    setClamshellSetupInProgress(false);
    const int generation = ++m_clamshellOperationGeneration;
    m_clamshellRestorePending = true;

    const auto result = [this, generation, completion](bool restored) {
        if (m_isTerminating || generation != m_clamshellOperationGeneration)
            return;
        m_clamshellRestorePending = false;
        if (!restored) {
            finishRecovery(completion); // the marker stays: the next launch tries again
            return;
        }
        setSleepDisabledMarker(false);
        finishRecovery(completion);
        if (m_isActive && m_clamshellPreferred && !m_sessionPausedForScreenLock)
            enableClamshell();
    };
    // The lid lock of a previous run ended with its process; giving back our own is the check.
    Sudoers& sudoers = m_services.sudoers;
    askLidLock([&sudoers](auto reply) { sudoers.pmsetDisableSleep(false, std::move(reply)); },
                  [this, generation, result, &sudoers](bool restored) {
                      if (restored) {
                          result(true);
                          return;
                      }
                      if (m_isTerminating || generation != m_clamshellOperationGeneration)
                          return;
                      QPointer<KeepAwakeManager> self(this);
                      sudoers.restoreSleepWithAuthorization(
                          L10n::shared().s().adminPromptRecover,
                          [self, generation] {
                              return self && !self->m_isTerminating && generation == self->m_clamshellOperationGeneration;
                          },
                          [self, result](bool ok) {
                              platform::MainQueue::post([self, result, ok] {
                                  if (self)
                                      result(ok);
                              });
                          });
                  });
}

void KeepAwakeManager::finishRecovery(std::function<void()> completion) {
    if (m_isTerminating)
        return;
    m_recoveryCompleted = true;
    if (completion)
        completion();
    if (m_isTerminating)
        return;
    applyPreferenceSync();
}

void KeepAwakeManager::resumeAfterSystemTeardown() {
    const bool pending = m_clamshellRestorePending;
    if (!pending)
        ++m_clamshellOperationGeneration;
    m_clamshellEnablePending = false;
    ++m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
    setClamshellActive(false);
    setPasswordlessClamshell(false);
    const int generation = m_clamshellOperationGeneration;
    const bool marker = sleepDisabledMarker();
    Sudoers& sudoers = m_services.sudoers;
    // No lock outlives the process that held it: with ours given back, sleep is back.
    askLidLock(
        [&sudoers, pending](auto reply) {
            if (pending)
                reply(false);
            else
                sudoers.isConfigured(std::move(reply));
        },
        [this, generation, marker, pending](bool configured) {
            if (m_isTerminating || generation != m_clamshellOperationGeneration)
                return;
            if (marker && !m_clamshellActive && !m_clamshellEnablePending)
                setSleepDisabledMarker(false);
            if (pending || m_clamshellRestorePending)
                return;
            setPasswordlessClamshell(configured);
            if (configured && m_clamshellPreferred && featureAvailable())
                enableClamshell();
        });
}
