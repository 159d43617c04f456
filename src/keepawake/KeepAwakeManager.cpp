#include "keepawake/KeepAwakeManager.h"

#include "core/apps/InstalledApps.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeAutomation.h"
#include "keepawake/KeepAwakeLidClosedMode.h"
#include "keepawake/KeepAwakeLidDimming.h"
#include "keepawake/KeepAwakeRecovery.h"
#include "keepawake/KeepAwakeTexts.h"
#include "keepawake/Sudoers.h"
#include "monitor/SystemInfo.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/desktop/RunningApps.h"
#include "platform/session/PowerInhibit.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QPointer>

Q_LOGGING_CATEGORY(lcKeepAwake, "quorvelle.keep-awake")

KeepAwakeManager::KeepAwakeManager(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_lidDimming(std::make_unique<KeepAwakeLidDimming>(context())),
      m_lidClosedMode(std::make_unique<KeepAwakeLidClosedMode>(context())),
      m_session(std::make_unique<KeepAwakeSession>(context(), *m_lidClosedMode)),
      m_automation(std::make_unique<KeepAwakeAutomation>(context(), *m_session, *m_lidClosedMode)),
      m_recovery(std::make_unique<KeepAwakeRecovery>(context(), *m_lidClosedMode, *m_lidDimming)) {
    // Creation: the two lid options are read once; everything else is read when used.
    m_state.clamshellPreferred = m_services.defaults.boolValue(DefaultsKey::clamshellPreferred);
    m_state.dimScreenOnLidClose = m_services.defaults.boolValue(DefaultsKey::dimScreenOnLidClose);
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
            if (!self->m_state.isTerminating)
                self->applyPreferenceSync();
        });
    });
}

// The parts go in reverse order of their making: each part's timers, assertions and watches end
// with it.
KeepAwakeManager::~KeepAwakeManager() = default;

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

QString KeepAwakeManager::sessionStatusText(const QDateTime& now) const {
    return KeepAwakeTexts::sessionStatus(m_state.isActive, isAutomatic(), m_state.activeAutomationConditions,
                                         m_state.endDate, now);
}

// ---------------------------------------------------------------------------------------------
// Published setters

void KeepAwakeManager::setActive(bool active) {
    if (m_state.isActive == active)
        return;
    m_state.isActive = active;
    Q_EMIT isActiveChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setEndDate(std::optional<QDateTime> end) {
    if (m_state.endDate == end)
        return;
    m_state.endDate = std::move(end);
    Q_EMIT endDateChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setSessionTrigger(std::optional<SessionTrigger> trigger) {
    if (m_state.sessionTrigger == trigger)
        return;
    m_state.sessionTrigger = trigger;
    Q_EMIT sessionTriggerChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setActiveAutomationConditions(const KeepAwakeAutomationConditions& conditions) {
    if (m_state.activeAutomationConditions == conditions)
        return;
    m_state.activeAutomationConditions = conditions;
    Q_EMIT activeAutomationConditionsChanged();
    Q_EMIT sessionStateChanged();
}

void KeepAwakeManager::setRunningAppBundleIDs(const QStringList& ids) {
    if (m_state.runningAppBundleIDs == ids)
        return;
    m_state.runningAppBundleIDs = ids;
    Q_EMIT runningAppBundleIDsChanged();
}

void KeepAwakeManager::setClamshellActive(bool active) {
    if (m_state.clamshellActive == active)
        return;
    m_state.clamshellActive = active;
    Q_EMIT clamshellActiveChanged();
    m_lidDimming->syncObserver();
}

void KeepAwakeManager::setPasswordlessClamshell(bool passwordless) {
    if (m_state.passwordlessClamshell == passwordless)
        return;
    m_state.passwordlessClamshell = passwordless;
    Q_EMIT passwordlessClamshellChanged();
}

void KeepAwakeManager::setClamshellSetupInProgress(bool inProgress) {
    if (m_state.clamshellSetupInProgress == inProgress)
        return;
    m_state.clamshellSetupInProgress = inProgress;
    Q_EMIT clamshellSetupInProgressChanged();
}

void KeepAwakeManager::setClamshellSetupFailed(bool failed) {
    if (m_state.clamshellSetupFailed == failed)
        return;
    m_state.clamshellSetupFailed = failed;
    Q_EMIT clamshellSetupFailedChanged();
}

void KeepAwakeManager::setStartRefused(bool refused) {
    if (m_state.startRefused == refused)
        return;
    m_state.startRefused = refused;
    Q_EMIT startRefusedChanged();
}

void KeepAwakeManager::setClamshellPreferred(bool preferred) {
    if (preferred == m_state.clamshellPreferred)
        return;
    m_state.clamshellPreferred = preferred;
    Q_EMIT clamshellPreferredChanged();
    m_services.defaults.setValue(DefaultsKey::clamshellPreferred, preferred);
    m_lidClosedMode->preferenceChanged(preferred);
}

void KeepAwakeManager::setDimScreenOnLidClose(bool dim) {
    if (dim == m_state.dimScreenOnLidClose)
        return;
    m_state.dimScreenOnLidClose = dim;
    Q_EMIT dimScreenOnLidCloseChanged();
    m_services.defaults.setValue(DefaultsKey::dimScreenOnLidClose, dim);
    m_lidDimming->optionChanged(dim);
}

// ---------------------------------------------------------------------------------------------
// Operations, each the work of one part

void KeepAwakeManager::toggle() { m_session->toggle(); }
void KeepAwakeManager::activate(int minutes) { m_session->activate(minutes); }
void KeepAwakeManager::activate(const QDateTime& until) { m_session->activate(until); }
void KeepAwakeManager::extend(int minutes) { m_session->extend(minutes); }
void KeepAwakeManager::deactivate(EndReason reason) { m_session->deactivate(reason); }
void KeepAwakeManager::activateOnLaunchIfNeeded() { m_session->activateOnLaunchIfNeeded(); }
void KeepAwakeManager::automationPreferencesDidChange() { m_automation->preferencesDidChange(); }
void KeepAwakeManager::refreshPasswordlessStatus() { m_lidClosedMode->refreshPasswordlessStatus(); }
bool KeepAwakeManager::clamshellNeedsRestore() const { return m_lidClosedMode->needsRestore(); }
void KeepAwakeManager::recoverIfNeeded(std::function<void()> completion) {
    m_recovery->recoverIfNeeded(std::move(completion));
}
void KeepAwakeManager::resumeAfterSystemTeardown() { m_recovery->resumeAfterSystemTeardown(); }

void KeepAwakeManager::applyPreferenceSync() {
    m_automation->syncMonitoring();
    if (m_state.isActive && !m_state.sessionPausedForScreenLock)
        m_session->applyAssertions();
    m_session->syncMouseJiggleTimer();
}

void KeepAwakeManager::syncWithPreferences() {
    if (m_state.isTerminating)
        return;
    applyPreferenceSync();
}

void KeepAwakeManager::syncWithFeatures() {
    if (featureAvailable()) {
        syncWithPreferences();
        return;
    }
    m_automation->stopMonitoring();
    if (m_state.isActive)
        m_session->deactivate(EndReason::manual);
}

// ---------------------------------------------------------------------------------------------
// What the session asks of automation

void KeepAwakeManager::syncScreenLockMonitoring() { m_automation->syncScreenLockMonitoring(); }
bool KeepAwakeManager::screenLocked() const { return m_automation->screenLocked(); }
bool KeepAwakeManager::automationSuppressed() const { return m_automation->suppressed(); }
void KeepAwakeManager::setAutomationSuppressed(bool suppressed) { m_automation->setSuppressed(suppressed); }
KeepAwakeAutomationConditions KeepAwakeManager::currentMatchingAutomationConditions() {
    return m_automation->currentMatchingConditions();
}
KeepAwakeAutomationConditions KeepAwakeManager::currentEnabledAutomationConditions() const {
    return m_automation->currentEnabledConditions();
}
bool KeepAwakeManager::continueAutomaticallyAfterTimerIfNeeded() { return m_automation->continueAfterTimerIfNeeded(); }
void KeepAwakeManager::stopAutomationMonitoring() { m_automation->stopMonitoring(); }

void KeepAwakeManager::sessionEnded(EndReason reason) {
    if (onSessionEnded)
        onSessionEnded(reason);
}
