#include "keepawake/KeepAwakeAutomation.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "keepawake/KeepAwakeContext.h"
#include "keepawake/KeepAwakeLidClosedMode.h"
#include "keepawake/KeepAwakeSession.h"
#include "platform/hw/Displays.h"
#include "platform/hw/PowerSourceEvents.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QPointer>

using Support = KeepAwakeAutomationSupport::Action;

namespace {
constexpr double displayChangeDelay = 0.35;
constexpr double powerOrAppChangeDelay = 0.1;
} // namespace

KeepAwakeAutomation::KeepAwakeAutomation(KeepAwakeContext& context, KeepAwakeSession& session,
                                         KeepAwakeLidClosedMode& lidClosedMode)
    : m_context(context), m_session(session), m_lidClosedMode(lidClosedMode) {}

KeepAwakeAutomation::~KeepAwakeAutomation() {
    if (m_evaluation)
        m_context.services().clock.cancel(*m_evaluation);
}

KeepAwakeAutomationConditions KeepAwakeAutomation::currentEnabledConditions() const {
    const platform::UserDefaults& d = m_context.services().defaults;
    return KeepAwakeAutomationSupport::enabledConditions(d.boolValue(DefaultsKey::keepAwakeExternalDisplay),
                                                         d.boolValue(DefaultsKey::keepAwakeConnectedToPower),
                                                         d.boolValue(DefaultsKey::keepAwakeRunningApps),
                                                         !m_context.state().runningAppBundleIDs.isEmpty());
}

KeepAwakeAutomationConditions KeepAwakeAutomation::currentMatchingConditions() {
    KeepAwakeServices& services = m_context.services();
    const platform::UserDefaults& d = services.defaults;
    const QStringList& selectedApps = m_context.state().runningAppBundleIDs;
    const bool displayEnabled = d.boolValue(DefaultsKey::keepAwakeExternalDisplay);
    const bool powerEnabled = d.boolValue(DefaultsKey::keepAwakeConnectedToPower);
    const bool appsEnabled = d.boolValue(DefaultsKey::keepAwakeRunningApps);
    if (displayEnabled) {
        // A failed reading keeps the last answer.
        if (const auto displays = services.displays.onlineDisplays()) {
            QList<bool> builtIn;
            for (const auto& display : *displays)
                builtIn << display.builtIn;
            m_lastExternalDisplayConnected = KeepAwakeAutomationSupport::hasExternalDisplay(builtIn);
        }
    }
    bool onPower = false;
    if (powerEnabled) {
        const auto battery = services.batterySnapshot();
        onPower = battery && !battery->isOnBattery;
    }
    bool appsRunning = false;
    if (appsEnabled && !selectedApps.isEmpty())
        appsRunning = KeepAwakeAutomationSupport::selectedAppsAreRunning(selectedApps, services.runningAppIdentities());
    return KeepAwakeAutomationSupport::matchingConditions(displayEnabled, m_lastExternalDisplayConnected.value_or(false),
                                                          powerEnabled, onPower, appsEnabled, appsRunning);
}

void KeepAwakeAutomation::evaluate() {
    const KeepAwakeState& state = m_context.state();
    if (!state.recoveryCompleted || state.isTerminating)
        return;
    const KeepAwakeAutomationConditions matching = currentMatchingConditions();
    const KeepAwakeAutomationConditions enabled = currentEnabledConditions();
    const platform::UserDefaults& defaults = m_context.services().defaults;
    const bool requireAll = defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll);
    const bool satisfied = KeepAwakeAutomationSupport::conditionsSatisfied(matching, enabled, requireAll);
    const bool automatic = state.isActive && state.sessionTrigger == KeepAwakeSessionTrigger::automation;

    if (m_suppressedUntilConditionsClear) {
        if (!satisfied)
            m_suppressedUntilConditionsClear = false;
        if (automatic)
            m_session.deactivate(KeepAwakeEndReason::manual);
        return;
    }
    if (m_screenLocked && defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked)) {
        if (automatic)
            m_context.setActiveAutomationConditions(matching);
        return;
    }
    if (automatic)
        m_context.setActiveAutomationConditions(matching);
    switch (KeepAwakeAutomationSupport::action(m_context.featureAvailable(), matching, enabled, requireAll,
                                               state.isActive, automatic)) {
    case Support::none: return;
    case Support::deactivate: m_session.deactivate(KeepAwakeEndReason::manual); return;
    case Support::activate:
        if (m_session.batteryBlocksAutomation())
            return; // the next evaluation tries again
        m_context.setActiveAutomationConditions(matching);
        m_session.activate(std::nullopt, KeepAwakeSessionTrigger::automation);
        return;
    }
}

bool KeepAwakeAutomation::continueAfterTimerIfNeeded() {
    if (m_context.state().sessionTrigger != KeepAwakeSessionTrigger::manual || !m_context.featureAvailable() ||
        m_suppressedUntilConditionsClear)
        return false;
    if (m_session.batteryBlocksAutomation())
        return false;
    const KeepAwakeAutomationConditions matching = currentMatchingConditions();
    if (!KeepAwakeAutomationSupport::conditionsSatisfied(
            matching, currentEnabledConditions(),
            m_context.services().defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll)))
        return false;
    m_context.setActiveAutomationConditions(matching);
    m_session.activate(std::nullopt, KeepAwakeSessionTrigger::automation);
    return true;
}

void KeepAwakeAutomation::preferencesDidChange() {
    m_suppressedUntilConditionsClear = false;
    if (m_context.state().isTerminating)
        return;
    m_context.applyPreferenceSync();
}

void KeepAwakeAutomation::syncMonitoring() {
    const bool available = m_context.featureAvailable();
    const platform::UserDefaults& d = m_context.services().defaults;
    const QStringList ids = Defaults::sanitizedBundleIdentifierList(
        d.stringArrayValue(DefaultsKey::keepAwakeRunningAppBundleIDs).value_or(QStringList()));
    m_context.setRunningAppBundleIDs(ids);
    syncScreenLockMonitoring();
    setScreenMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeExternalDisplay));
    setPowerMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeConnectedToPower));
    setRunningAppsMonitoringEnabled(available && d.boolValue(DefaultsKey::keepAwakeRunningApps) &&
                                    !m_context.state().runningAppBundleIDs.isEmpty());
    evaluate();
}

void KeepAwakeAutomation::stopMonitoring() {
    if (m_evaluation)
        m_context.services().clock.cancel(*m_evaluation);
    m_evaluation.reset();
    setScreenMonitoringEnabled(false);
    setPowerMonitoringEnabled(false);
    setRunningAppsMonitoringEnabled(false);
    if (m_screenLockObserved) {
        QObject::disconnect(&m_context.services().session, &platform::SessionActivity::lockedChanged, &m_context.guard(),
                            nullptr);
        m_screenLockObserved = false;
    }
    m_screenLocked = false;
    m_context.state().sessionPausedForScreenLock = false;
    m_context.setActiveAutomationConditions({});
}

void KeepAwakeAutomation::setScreenMonitoringEnabled(bool enabled) {
    if (enabled == m_screenParametersObserved)
        return;
    m_screenParametersObserved = enabled;
    platform::Displays& displays = m_context.services().displays;
    if (enabled) {
        QObject::connect(&displays, &platform::Displays::configurationChanged, &m_context.guard(),
                         [this] { scheduleEvaluation(displayChangeDelay); });
    } else {
        QObject::disconnect(&displays, &platform::Displays::configurationChanged, &m_context.guard(), nullptr);
        m_lastExternalDisplayConnected.reset();
    }
}

void KeepAwakeAutomation::setPowerMonitoringEnabled(bool enabled) {
    if (enabled == m_powerSourceObserved)
        return;
    m_powerSourceObserved = enabled;
    platform::PowerSourceEvents& powerSources = m_context.services().powerSources;
    if (enabled) {
        QObject::connect(&powerSources, &platform::PowerSourceEvents::changed, &m_context.guard(),
                         [this] { scheduleEvaluation(powerOrAppChangeDelay); });
        powerSources.start();
    } else {
        powerSources.stop();
        QObject::disconnect(&powerSources, &platform::PowerSourceEvents::changed, &m_context.guard(), nullptr);
    }
}

void KeepAwakeAutomation::setRunningAppsMonitoringEnabled(bool enabled) {
    if (enabled == (m_runningAppsWatch != nullptr))
        return;
    if (!enabled) {
        m_runningAppsWatch.reset();
        return;
    }
    KeepAwakeServices& services = m_context.services();
    m_runningAppsWatch = services.makeAppWatch ? services.makeAppWatch() : nullptr;
    if (m_runningAppsWatch)
        QObject::connect(m_runningAppsWatch.get(), &platform::WindowWatch::clientListChanged, &m_context.guard(),
                         [this] { scheduleEvaluation(powerOrAppChangeDelay); });
}

void KeepAwakeAutomation::scheduleEvaluation(double delay) {
    platform::Clock& clock = m_context.services().clock;
    if (m_evaluation)
        clock.cancel(*m_evaluation);
    QPointer<QObject> self(&m_context.guard());
    m_evaluation = clock.schedule(delay, [this, self] {
        if (!self)
            return;
        m_evaluation.reset();
        evaluate();
    });
}

void KeepAwakeAutomation::syncScreenLockMonitoring() {
    KeepAwakeServices& services = m_context.services();
    const bool wanted = m_context.featureAvailable() && services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
    if (wanted && !m_screenLockObserved) {
        m_screenLockObserved = true;
        QObject::connect(&services.session, &platform::SessionActivity::lockedChanged, &m_context.guard(),
                         [this](bool locked) { screenLockChanged(locked); });
        m_screenLocked = services.session.isLocked();
        syncSessionWithScreenLock();
    } else if (!wanted && m_screenLockObserved) {
        m_screenLockObserved = false;
        QObject::disconnect(&services.session, &platform::SessionActivity::lockedChanged, &m_context.guard(), nullptr);
        m_screenLocked = false;
        syncSessionWithScreenLock();
    }
}

void KeepAwakeAutomation::screenLockChanged(bool locked) {
    if (locked == m_screenLocked)
        return;
    m_screenLocked = locked;
    syncSessionWithScreenLock();
    evaluate();
}

void KeepAwakeAutomation::syncSessionWithScreenLock() {
    KeepAwakeState& state = m_context.state();
    if (!state.isActive) {
        state.sessionPausedForScreenLock = false;
        return;
    }
    const platform::UserDefaults& defaults = m_context.services().defaults;
    if (m_screenLocked) {
        const bool pause = defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
        if (pause == state.sessionPausedForScreenLock)
            return;
        if (pause) {
            state.sessionPausedForScreenLock = true;
            m_session.releaseAssertions();
            if (m_lidClosedMode.needsRestore())
                m_lidClosedMode.disable(false);
            m_session.stopBatteryWatch();
            m_session.stopMouseJiggleTimer();
            return;
        }
    } else if (!state.sessionPausedForScreenLock) {
        return;
    }

    // Resume.
    state.sessionPausedForScreenLock = false;
    if (state.endDate && *state.endDate <= m_context.services().clock.now()) {
        if (!continueAfterTimerIfNeeded())
            m_session.deactivate(KeepAwakeEndReason::timer);
        return;
    }
    if (state.sessionTrigger == KeepAwakeSessionTrigger::automation &&
        !KeepAwakeAutomationSupport::conditionsSatisfied(currentMatchingConditions(), currentEnabledConditions(),
                                                         defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll))) {
        m_session.deactivate(KeepAwakeEndReason::manual);
        return;
    }
    m_session.startBatteryWatch();
    if (state.isActive) {
        m_session.applyAssertions();
        m_session.syncMouseJiggleTimer();
        if (state.clamshellPreferred)
            m_lidClosedMode.apply();
    }
}
