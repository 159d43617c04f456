#include "keepawake/KeepAwakeRecovery.h"

#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeContext.h"
#include "keepawake/KeepAwakeLidClosedMode.h"
#include "keepawake/KeepAwakeLidDimming.h"
#include "keepawake/Sudoers.h"
#include "platform/core/MainQueue.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>

KeepAwakeRecovery::KeepAwakeRecovery(KeepAwakeContext& context, KeepAwakeLidClosedMode& lidClosedMode,
                                     KeepAwakeLidDimming& lidDimming)
    : m_context(context), m_lidClosedMode(lidClosedMode), m_lidDimming(lidDimming) {}

void KeepAwakeRecovery::recoverIfNeeded(std::function<void()> completion) {
    if (m_context.state().isTerminating)
        return;
    const QVariant saved = m_context.services().defaults.object(DefaultsKey::dimmedDisplaySavedBrightness);
    if (saved.typeId() == QMetaType::Double)
        m_lidDimming.restoreSaved(saved.toDouble());
    if (!m_lidClosedMode.sleepDisabledMarker()) {
        finish(std::move(completion));
        return;
    }
    const int generation = m_lidClosedMode.beginRestore();

    const auto result = [this, generation, completion](bool restored) {
        if (m_context.state().isTerminating || !m_lidClosedMode.isCurrent(generation))
            return;
        m_lidClosedMode.setRestorePending(false);
        if (!restored) {
            finish(completion); // the marker stays: the next launch tries again
            return;
        }
        m_lidClosedMode.setSleepDisabledMarker(false);
        finish(completion);
        const KeepAwakeState& state = m_context.state();
        if (state.isActive && state.clamshellPreferred && !state.sessionPausedForScreenLock)
            m_lidClosedMode.enable();
    };
    // The lid lock of a previous run ended with its process; giving back our own is the check.
    Sudoers& sudoers = m_context.services().sudoers;
    m_context.offMainThread([&sudoers] { return sudoers.pmsetDisableSleep(false); },
                            [this, generation, result, &sudoers](bool restored) {
                                if (restored) {
                                    result(true);
                                    return;
                                }
                                if (m_context.state().isTerminating || !m_lidClosedMode.isCurrent(generation))
                                    return;
                                QPointer<QObject> self(&m_context.guard());
                                sudoers.restoreSleepWithAuthorization(
                                    L10n::shared().s().adminPromptRecover,
                                    [this, self, generation] {
                                        return self && !m_context.state().isTerminating &&
                                               m_lidClosedMode.isCurrent(generation);
                                    },
                                    [self, result](bool ok) {
                                        platform::MainQueue::post([self, result, ok] {
                                            if (self)
                                                result(ok);
                                        });
                                    });
                            });
}

void KeepAwakeRecovery::finish(std::function<void()> completion) {
    KeepAwakeState& state = m_context.state();
    if (state.isTerminating)
        return;
    state.recoveryCompleted = true;
    if (completion)
        completion();
    if (state.isTerminating)
        return;
    m_context.applyPreferenceSync();
}

void KeepAwakeRecovery::resumeAfterSystemTeardown() {
    const bool pending = m_lidClosedMode.restorePending();
    m_lidClosedMode.forgetAfterTeardown();
    m_context.setClamshellActive(false);
    m_context.setPasswordlessClamshell(false);
    const int generation = m_lidClosedMode.operationGeneration();
    const bool marker = m_lidClosedMode.sleepDisabledMarker();
    Sudoers& sudoers = m_context.services().sudoers;
    // No lock outlives the process that held it: with ours given back, sleep is back.
    m_context.offMainThread(
        [&sudoers, pending] { return !pending && sudoers.isConfigured(); },
        [this, generation, marker, pending](bool configured) {
            const KeepAwakeState& state = m_context.state();
            if (state.isTerminating || !m_lidClosedMode.isCurrent(generation))
                return;
            if (marker && !state.clamshellActive && !m_lidClosedMode.enablePending())
                m_lidClosedMode.setSleepDisabledMarker(false);
            if (pending || m_lidClosedMode.restorePending())
                return;
            m_context.setPasswordlessClamshell(configured);
            if (configured && state.clamshellPreferred && m_context.featureAvailable())
                m_lidClosedMode.enable();
        });
}
