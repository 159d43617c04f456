#include "keepawake/KeepAwakeSession.h"

#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "keepawake/KeepAwakeLidClosedMode.h"
#include "platform/input/PointerMotion.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>
#include <algorithm>

namespace {
constexpr double pointerReturnDelay = 0.08;
} // namespace

KeepAwakeSession::KeepAwakeSession(KeepAwakeContext& context, KeepAwakeLidClosedMode& lidClosedMode)
    : m_context(context), m_lidClosedMode(lidClosedMode) {
    KeepAwakeServices& services = m_context.services();
    QObject& guard = m_context.guard();
    QObject::connect(&services.power, &platform::PowerInhibit::creationFinished, &guard,
                     [this](platform::PowerInhibit::AssertionID id, int code) { assertionAnswered(id, code); });
    // A timer on the monotonic clock does not run while the machine sleeps: an end that passed
    // meanwhile is due at once.
    QObject::connect(&services.session, &platform::SessionActivity::didWake, &guard, [this] {
        if (m_context.state().endDate)
            scheduleEnd(*m_context.state().endDate);
    });
}

KeepAwakeSession::~KeepAwakeSession() {
    for (auto timer : {m_endTimer, m_batteryTimer, m_mouseJiggleTimer, m_pendingMouseReturn})
        if (timer)
            m_context.services().clock.cancel(*timer);
    releaseAssertions();
}

void KeepAwakeSession::activate(std::optional<QDateTime> end, KeepAwakeSessionTrigger trigger) {
    KeepAwakeState& state = m_context.state();
    if (state.isTerminating || !m_context.featureAvailable())
        return;
    m_lidClosedMode.cancelLidSleep();
    KeepAwakeServices& services = m_context.services();
    if (m_endTimer)
        services.clock.cancel(*m_endTimer);
    m_endTimer.reset();

    m_context.setStartRefused(false);
    m_context.syncScreenLockMonitoring();
    if (m_context.screenLocked()) {
        const bool pause = services.defaults.boolValue(DefaultsKey::keepAwakePauseWhenLocked);
        state.sessionPausedForScreenLock = pause;
        if (!pause)
            applyAssertions();
    } else {
        state.sessionPausedForScreenLock = false;
        applyAssertions();
    }
    m_context.setSessionTrigger(trigger);
    if (trigger == KeepAwakeSessionTrigger::manual)
        m_context.setActiveAutomationConditions({});
    m_context.setActive(true);
    if (end) {
        m_context.setEndDate(end);
        scheduleEnd(*end);
    } else {
        m_context.setEndDate(std::nullopt);
    }
    if (!state.sessionPausedForScreenLock)
        startBatteryWatch();
    syncMouseJiggleTimer();
    if (state.clamshellPreferred && !state.sessionPausedForScreenLock)
        m_lidClosedMode.apply();
    // The lock could not even be asked for: nothing keeps the system awake.
    if (!state.sessionPausedForScreenLock && !m_systemAssertion)
        refuse(-1);
}

void KeepAwakeSession::refuse(int code) {
    qCInfo(lcKeepAwake) << "the system refused to stay awake:" << code << "; the session ends";
    m_context.setStartRefused(true);
    deactivate(KeepAwakeEndReason::refused);
}

void KeepAwakeSession::activate(int minutes) {
    m_context.setAutomationSuppressed(false);
    const qint64 m = Defaults::sanitizedDefaultDuration(minutes);
    if (m < 1)
        activate(std::nullopt, KeepAwakeSessionTrigger::manual);
    else
        activate(m_context.services().clock.now().addSecs(m * 60), KeepAwakeSessionTrigger::manual);
}

void KeepAwakeSession::activate(const QDateTime& until) {
    if (!until.isValid() || until <= m_context.services().clock.now())
        return;
    m_context.setAutomationSuppressed(false);
    activate(std::optional<QDateTime>(until), KeepAwakeSessionTrigger::manual);
}

void KeepAwakeSession::toggle() {
    const KeepAwakeState& state = m_context.state();
    platform::UserDefaults& defaults = m_context.services().defaults;
    if (state.isActive) {
        if (state.sessionTrigger == KeepAwakeSessionTrigger::automation) {
            m_context.setAutomationSuppressed(true);
        } else if (KeepAwakeAutomationSupport::conditionsSatisfied(
                       m_context.currentMatchingAutomationConditions(), m_context.currentEnabledAutomationConditions(),
                       defaults.boolValue(DefaultsKey::keepAwakeAutomationRequireAll))) {
            m_context.setAutomationSuppressed(true);
        }
        deactivate(KeepAwakeEndReason::manual);
        return;
    }
    activate(int(defaults.integerValue(DefaultsKey::defaultDuration)));
}

void KeepAwakeSession::activateOnLaunchIfNeeded() {
    platform::UserDefaults& defaults = m_context.services().defaults;
    if (m_context.featureAvailable() && defaults.boolValue(DefaultsKey::keepAwakeAutoStart) && !m_context.state().isActive)
        activate(int(defaults.integerValue(DefaultsKey::defaultDuration)));
}

void KeepAwakeSession::extend(int minutes) {
    const KeepAwakeState& state = m_context.state();
    if (!state.isActive || !state.endDate)
        return;
    const QDateTime now = m_context.services().clock.now();
    const QDateTime base = std::max(now, *state.endDate);
    const QDateTime end = base.addSecs(qint64(minutes) * 60);
    m_context.setEndDate(end);
    scheduleEnd(end);
}

void KeepAwakeSession::deactivate(KeepAwakeEndReason reason) {
    KeepAwakeState& state = m_context.state();
    const bool wasActive = state.isActive;
    if (reason == KeepAwakeEndReason::quit) {
        state.isTerminating = true;
        m_lidClosedMode.cancelSetup();
        m_context.stopAutomationMonitoring();
    }
    if (m_endTimer)
        m_context.services().clock.cancel(*m_endTimer);
    m_endTimer.reset();
    releaseAssertions();
    // The end date goes with the rest, so that observers never see a session without its end.
    state.sessionPausedForScreenLock = false;
    m_context.setActiveAutomationConditions({});
    m_context.setSessionTrigger(std::nullopt);
    m_context.setEndDate(std::nullopt);
    m_context.setActive(false);
    stopBatteryWatch();
    stopMouseJiggleTimer();
    if (m_lidClosedMode.needsRestore())
        m_lidClosedMode.disable(reason == KeepAwakeEndReason::quit);
    else if (reason == KeepAwakeEndReason::quit && m_lidClosedMode.lidSleepAttemptsRemaining() > 0)
        m_lidClosedMode.sleepIfLidAlreadyClosed(m_lidClosedMode.lidSleepAttemptsRemaining(), true, std::nullopt);
    if (wasActive && (reason == KeepAwakeEndReason::timer || reason == KeepAwakeEndReason::battery ||
                      reason == KeepAwakeEndReason::refused))
        m_context.sessionEnded(reason);
}

void KeepAwakeSession::scheduleEnd(const QDateTime& end) {
    platform::Clock& clock = m_context.services().clock;
    if (m_endTimer)
        clock.cancel(*m_endTimer);
    const double delay = std::max<double>(0, clock.now().msecsTo(end) / 1000.0);
    QPointer<QObject> self(&m_context.guard());
    // No tolerance: a timed session ends on time.
    m_endTimer = clock.schedule(delay, [this, self] {
        if (self)
            endTimerFired();
    });
}

void KeepAwakeSession::endTimerFired() {
    m_endTimer.reset();
    if (!m_context.continueAutomaticallyAfterTimerIfNeeded())
        deactivate(KeepAwakeEndReason::timer);
}

void KeepAwakeSession::applyAssertions() {
    KeepAwakeServices& services = m_context.services();
    if (!m_systemAssertion) {
        const auto made = services.power.create(platform::PowerInhibit::Kind::PreventUserIdleSystemSleep,
                                                QString::fromLatin1(systemAssertionName));
        if (made)
            m_systemAssertion = made.value();
    }
    const bool allowDisplaySleep = services.defaults.boolValue(DefaultsKey::keepAwakeAllowDisplaySleep);
    if (!allowDisplaySleep && !m_displayAssertion) {
        const auto made = services.power.create(platform::PowerInhibit::Kind::PreventUserIdleDisplaySleep,
                                                QString::fromLatin1(displayAssertionName));
        if (made)
            m_displayAssertion = made.value();
    } else if (allowDisplaySleep && m_displayAssertion) {
        services.power.release(*m_displayAssertion);
        m_displayAssertion.reset();
    }
}

void KeepAwakeSession::releaseAssertions() {
    platform::PowerInhibit& power = m_context.services().power;
    if (m_systemAssertion)
        power.release(*m_systemAssertion);
    m_systemAssertion.reset();
    if (m_displayAssertion)
        power.release(*m_displayAssertion);
    m_displayAssertion.reset();
}

void KeepAwakeSession::assertionAnswered(platform::PowerInhibit::AssertionID id, int code) {
    if (code == 0)
        return;
    qCInfo(lcKeepAwake) << "a power assertion was refused:" << code;
    // The display's lock alone is asked for again at the next application of the settings; without
    // the system's lock the session is not kept up as if it held the system awake.
    if (m_displayAssertion == id)
        m_displayAssertion.reset();
    if (m_systemAssertion != id)
        return;
    m_systemAssertion.reset();
    const KeepAwakeState& state = m_context.state();
    if (state.isActive && !state.sessionPausedForScreenLock)
        refuse(code);
}

void KeepAwakeSession::startBatteryWatch() {
    stopBatteryWatch();
    QPointer<QObject> self(&m_context.guard());
    m_batteryTimer = m_context.services().clock.schedule(
        batteryCheckInterval,
        [this, self] {
            if (self)
                checkBattery();
        },
        platform::TimerOptions{true, batteryCheckTolerance});
    checkBattery();
}

void KeepAwakeSession::stopBatteryWatch() {
    if (m_batteryTimer)
        m_context.services().clock.cancel(*m_batteryTimer);
    m_batteryTimer.reset();
}

void KeepAwakeSession::checkBattery() {
    KeepAwakeServices& services = m_context.services();
    const qint64 limit = Defaults::sanitizedBatteryLimit(services.defaults.integerValue(DefaultsKey::batteryLimit));
    if (limit <= 0 || !m_context.state().isActive)
        return;
    const auto battery = services.batterySnapshot();
    if (battery && battery->isOnBattery && battery->percent <= limit)
        deactivate(KeepAwakeEndReason::battery);
}

bool KeepAwakeSession::batteryBlocksAutomation() const {
    KeepAwakeServices& services = m_context.services();
    const qint64 limit = Defaults::sanitizedBatteryLimit(services.defaults.integerValue(DefaultsKey::batteryLimit));
    if (limit < 1)
        return false;
    const auto battery = services.batterySnapshot();
    return battery && battery->isOnBattery && battery->percent <= limit;
}

void KeepAwakeSession::syncMouseJiggleTimer() {
    const KeepAwakeState& state = m_context.state();
    KeepAwakeServices& services = m_context.services();
    const bool wanted = state.isActive && !state.sessionPausedForScreenLock &&
                        services.defaults.boolValue(DefaultsKey::keepAwakeMouseJiggleEnabled);
    if (!wanted) {
        stopMouseJiggleTimer();
        return;
    }
    const double interval = double(Defaults::sanitizedKeepAwakeMouseJiggleInterval(
                                services.defaults.integerValue(DefaultsKey::keepAwakeMouseJiggleInterval))) *
                            60;
    // An unchanged interval keeps the running timer, so a settings sync never shifts its phase.
    if (m_mouseJiggleTimer && m_mouseJiggleInterval == interval)
        return;
    stopMouseJiggleTimer();
    QPointer<QObject> self(&m_context.guard());
    m_mouseJiggleInterval = interval;
    m_mouseJiggleTimer = services.clock.schedule(
        interval,
        [this, self] {
            if (self)
                jiggleMousePointer();
        },
        platform::TimerOptions{true, std::min(interval * 0.1, 10.0)});
}

void KeepAwakeSession::stopMouseJiggleTimer() {
    platform::Clock& clock = m_context.services().clock;
    if (m_mouseJiggleTimer)
        clock.cancel(*m_mouseJiggleTimer);
    m_mouseJiggleTimer.reset();
    m_mouseJiggleInterval = 0;
    if (m_pendingMouseReturn)
        clock.cancel(*m_pendingMouseReturn);
    m_pendingMouseReturn.reset();
}

void KeepAwakeSession::jiggleMousePointer() {
    KeepAwakeServices& services = m_context.services();
    if (!m_context.state().isActive || !services.defaults.boolValue(DefaultsKey::keepAwakeMouseJiggleEnabled)) {
        syncMouseJiggleTimer();
        return;
    }
    platform::PointerMotion& pointer = services.pointer();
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
        services.clock.cancel(*m_pendingMouseReturn);
    QPointer<QObject> self(&m_context.guard());
    const QPointF original = *location;
    const QPointF moved = *target;
    m_pendingMouseReturn = services.clock.schedule(pointerReturnDelay, [this, self, original, moved] {
        if (!self)
            return;
        m_pendingMouseReturn.reset();
        platform::PointerMotion& pointer = m_context.services().pointer();
        const auto now = pointer.location();
        // A user who moved the pointer further keeps it where it is.
        if (now && KeepAwakeAutomationSupport::isNearJiggleTarget(*now, moved))
            pointer.moveTo(original);
    });
}
