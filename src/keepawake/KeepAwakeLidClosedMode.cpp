#include "keepawake/KeepAwakeLidClosedMode.h"

#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "keepawake/KeepAwakeContext.h"
#include "keepawake/Sudoers.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/session/PowerManagement.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>

namespace {
constexpr double retryDelay = 0.5;
} // namespace

KeepAwakeLidClosedMode::KeepAwakeLidClosedMode(KeepAwakeContext& context) : m_context(context) {}

bool KeepAwakeLidClosedMode::sleepDisabledMarker() const {
    return m_context.services().defaults.boolValue(DefaultsKey::sleepDisabledFlag);
}

void KeepAwakeLidClosedMode::setSleepDisabledMarker(bool disabled) {
    platform::UserDefaults& defaults = m_context.services().defaults;
    defaults.setValue(DefaultsKey::sleepDisabledFlag, disabled);
    // The marker must survive a crash that follows at once.
    defaults.synchronize();
}

bool KeepAwakeLidClosedMode::needsRestore() const {
    if (m_context.state().clamshellActive || m_enablePending || m_restorePending)
        return true;
    return sleepDisabledMarker();
}

void KeepAwakeLidClosedMode::preferenceChanged(bool preferred) {
    m_context.setClamshellSetupFailed(false);
    if (m_context.state().isTerminating)
        return;
    if (preferred) {
        if (!m_context.state().sessionPausedForScreenLock)
            apply();
        return;
    }
    const bool restore = needsRestore();
    cancelSetup();
    if (restore)
        disable(false);
}

void KeepAwakeLidClosedMode::cancelSetup() {
    m_context.setClamshellSetupInProgress(false);
    m_setupID.reset();
}

void KeepAwakeLidClosedMode::cancelLidSleep() {
    ++m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
}

void KeepAwakeLidClosedMode::apply() {
    const KeepAwakeState& state = m_context.state();
    if (state.isTerminating || m_restorePending)
        return;
    m_setupRetried = false;
    if (state.passwordlessClamshell) {
        if (state.isActive && !state.sessionPausedForScreenLock)
            enable();
        return;
    }
    prepare();
}

void KeepAwakeLidClosedMode::prepare() {
    const KeepAwakeState& state = m_context.state();
    if (state.isTerminating || m_restorePending || !state.clamshellPreferred || state.clamshellSetupInProgress)
        return;
    const QUuid requestID = QUuid::createUuid();
    m_setupID = requestID;
    m_context.setClamshellSetupInProgress(true);
    m_context.setClamshellSetupFailed(false);
    Sudoers& sudoers = m_context.services().sudoers;
    m_context.offMainThread([&sudoers] { return sudoers.isConfigured(); },
                            [this, requestID, &sudoers](bool configured) {
                                if (m_context.state().isTerminating || m_setupID != requestID)
                                    return;
                                if (configured) {
                                    finishSetup(true, requestID);
                                    return;
                                }
                                QPointer<QObject> self(&m_context.guard());
                                sudoers.install([this, self, requestID](bool ok) {
                                    platform::MainQueue::post([this, self, requestID, ok] {
                                        if (self)
                                            finishSetup(ok, requestID);
                                    });
                                });
                            });
}

void KeepAwakeLidClosedMode::finishSetup(bool ok, const QUuid& requestID) {
    const KeepAwakeState& state = m_context.state();
    if (state.isTerminating || m_setupID != requestID)
        return;
    m_setupID.reset();
    m_context.setClamshellSetupInProgress(false);
    m_context.setPasswordlessClamshell(ok);
    if (!ok) {
        markSetupFailed();
        return;
    }
    if (state.isActive && state.clamshellPreferred && !state.sessionPausedForScreenLock)
        enable();
}

void KeepAwakeLidClosedMode::markSetupFailed() {
    m_context.setClamshellSetupInProgress(false);
    if (!m_context.state().clamshellPreferred)
        return;
    m_context.setClamshellPreferred(false);
    m_context.setClamshellSetupFailed(true);
}

void KeepAwakeLidClosedMode::enable() {
    const KeepAwakeState& state = m_context.state();
    if (state.isTerminating || !state.isActive || !state.clamshellPreferred || state.sessionPausedForScreenLock ||
        state.clamshellActive || m_enablePending || m_restorePending)
        return;
    const int generation = ++m_operationGeneration;
    m_enablePending = true;
    setSleepDisabledMarker(true);
    QPointer<QObject> self(&m_context.guard());
    m_context.services().sudoers.pmsetDisableSleep(true, [this, self, generation](bool ok) {
        platform::MainQueue::post([this, self, generation, ok] {
            if (!self || m_context.state().isTerminating || generation != m_operationGeneration)
                return;
            const KeepAwakeState& state = m_context.state();
            m_enablePending = false;
            const bool stillWanted = state.isActive && state.clamshellPreferred && !state.sessionPausedForScreenLock;
            if (ok) {
                m_context.setPasswordlessClamshell(true);
                if (stillWanted)
                    m_context.setClamshellActive(true);
                else
                    disable(false);
                return;
            }
            m_context.setPasswordlessClamshell(false);
            if (!stillWanted)
                return;
            if (m_setupRetried) {
                markSetupFailed();
            } else {
                m_setupRetried = true;
                prepare();
            }
        });
    });
}

void KeepAwakeLidClosedMode::disable(bool synchronous) {
    if (!synchronous && m_restorePending)
        return;
    m_setupID.reset();
    m_context.setClamshellSetupInProgress(false);
    const int generation = ++m_operationGeneration;
    cancelLidSleep();
    m_context.setClamshellActive(false);
    m_enablePending = false;
    m_restorePending = true;

    Sudoers& sudoers = m_context.services().sudoers;
    if (synchronous) {
        const bool ok = sudoers.pmsetDisableSleep(false);
        if (generation != m_operationGeneration)
            return;
        m_restorePending = false;
        if (!ok)
            return; // no prompt while quitting; the next launch repairs
        setSleepDisabledMarker(false);
        afterRestore(true);
        return;
    }

    QPointer<QObject> self(&m_context.guard());
    sudoers.pmsetDisableSleep(false, [this, self, generation, &sudoers](bool ok) {
        platform::MainQueue::post([this, self, generation, ok, &sudoers] {
            if (!self || m_context.state().isTerminating || generation != m_operationGeneration)
                return;
            if (ok) {
                m_restorePending = false;
                setSleepDisabledMarker(false);
                afterRestore(false);
                return;
            }
            sudoers.restoreSleepWithAuthorization(
                L10n::shared().s().adminPromptClamshellOff,
                [this, self, generation] {
                    return self && !m_context.state().isTerminating && generation == m_operationGeneration;
                },
                [this, self, generation](bool restored) {
                    platform::MainQueue::post([this, self, generation, restored] {
                        if (!self || m_context.state().isTerminating || generation != m_operationGeneration)
                            return;
                        m_restorePending = false;
                        m_context.setPasswordlessClamshell(false);
                        if (!restored)
                            return; // the marker stays for the next launch
                        setSleepDisabledMarker(false);
                        afterRestore(false);
                    });
                });
        });
    });
}

void KeepAwakeLidClosedMode::afterRestore(bool synchronous) {
    const KeepAwakeState& state = m_context.state();
    if (!state.isTerminating && state.isActive && state.clamshellPreferred && !state.sessionPausedForScreenLock) {
        enable();
        return;
    }
    sleepIfLidAlreadyClosed(lidSleepAttempts, synchronous, std::nullopt);
}

void KeepAwakeLidClosedMode::refreshPasswordlessStatus() {
    if (m_context.state().isTerminating || m_restorePending)
        return;
    const int generation = m_operationGeneration;
    Sudoers& sudoers = m_context.services().sudoers;
    m_context.offMainThread([&sudoers] { return sudoers.isConfigured(); },
                            [this, generation](bool configured) {
                                if (m_context.state().isTerminating || m_restorePending ||
                                    generation != m_operationGeneration)
                                    return;
                                m_context.setPasswordlessClamshell(configured);
                            });
}

void KeepAwakeLidClosedMode::sleepIfLidAlreadyClosed(int attemptsLeft, bool synchronous, std::optional<int> generation) {
    if (generation && *generation != m_lidSleepGeneration)
        return;
    const int remembered = m_lidSleepGeneration;
    m_lidSleepAttemptsRemaining = 0;
    const KeepAwakeState& state = m_context.state();
    // An unpaused session keeps the machine awake; a paused one does not.
    if (state.isActive && !state.sessionPausedForScreenLock)
        return;
    if (state.clamshellActive)
        return;

    const auto allowed = [](const platform::PowerManagement::LidSleepState& lid) {
        if (lid.lidClosed != true)
            return false;
        return KeepAwakeAutomationSupport::lidSleepIsAllowed(lid.sleepsOnLidClose,
                                                             KeepAwakeAutomationSupport::assertionsFrom(lid.inhibitors));
    };
    platform::PowerManagement& power = m_context.services().powerManagement;
    if (synchronous) {
        for (int left = attemptsLeft; left >= 1; --left) {
            if (!allowed(power.readLidSleepStateNow()) || power.requestSleepNow() || left < 2)
                return;
            QThread::msleep(500);
        }
        return;
    }

    QPointer<QObject> self(&m_context.guard());
    power.readLidSleepState([this, self, attemptsLeft, remembered, allowed](platform::PowerManagement::LidSleepState lid) {
        if (!self || remembered != m_lidSleepGeneration || m_context.state().isTerminating)
            return;
        const KeepAwakeState& state = m_context.state();
        if ((state.isActive && !state.sessionPausedForScreenLock) || state.clamshellActive || !allowed(lid))
            return;
        m_context.services().powerManagement.requestSleep([this, self, attemptsLeft, remembered](bool accepted) {
            if (!self || accepted || attemptsLeft < 2 || remembered != m_lidSleepGeneration)
                return;
            m_lidSleepAttemptsRemaining = attemptsLeft - 1;
            m_context.services().clock.schedule(retryDelay, [this, self, attemptsLeft, remembered] {
                if (self && !m_context.state().isTerminating)
                    sleepIfLidAlreadyClosed(attemptsLeft - 1, false, remembered);
            });
        });
    });
}

int KeepAwakeLidClosedMode::beginRestore() {
    cancelSetup();
    const int generation = ++m_operationGeneration;
    m_restorePending = true;
    return generation;
}

void KeepAwakeLidClosedMode::forgetAfterTeardown() {
    if (!m_restorePending)
        ++m_operationGeneration;
    m_enablePending = false;
    cancelLidSleep();
}
