#include "keepawake/KeepAwakeLidDimming.h"

#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeContext.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/hw/Backlight.h"
#include "platform/session/PowerManagement.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>

namespace {
constexpr int displayRestoreAttempts = 6;
constexpr double retryDelay = 0.5;
} // namespace

KeepAwakeLidDimming::KeepAwakeLidDimming(KeepAwakeContext& context) : m_context(context) {}

KeepAwakeLidDimming::~KeepAwakeLidDimming() { removeLidWatch(); }

void KeepAwakeLidDimming::optionChanged(bool dim) {
    if (!dim)
        apply(LidDimmingSupport::restoring(m_savedDisplayBrightness));
    syncObserver();
}

void KeepAwakeLidDimming::syncObserver() {
    const KeepAwakeState& state = m_context.state();
    const bool observing = state.clamshellActive && state.dimScreenOnLidClose;
    if (!observing) {
        apply(LidDimmingSupport::restoring(m_savedDisplayBrightness));
        if (!m_savedDisplayBrightness) {
            removeLidWatch();
            return;
        }
        // A level is still owed: keep the watch, so that opening the lid restores it.
    }
    if (m_lidWatchInstalled)
        return;
    installLidWatch();
    KeepAwakeServices& services = m_context.services();
    m_lidClosedForDimming = services.powerManagement.lidClosed();
    if (observing && m_lidClosedForDimming == true && !m_savedDisplayBrightness)
        apply(LidDimmingSupport::lidClosed(services.backlight.level()));
}

void KeepAwakeLidDimming::restoreSaved(double level) {
    m_savedDisplayBrightness = level;
    attemptDisplayRestore(level, displayRestoreAttempts);
    syncObserver();
}

void KeepAwakeLidDimming::installLidWatch() {
    m_lidWatchInstalled = true;
    QObject& guard = m_context.guard();
    QObject::connect(&m_context.services().powerManagement, &platform::PowerManagement::lidChanged, &guard,
                     [this, &guard] {
                         QPointer<QObject> self(&guard);
                         platform::MainQueue::post([self, this] {
                             if (self)
                                 lidChanged();
                         });
                     });
    m_context.services().powerManagement.setWatchingLid(true);
}

void KeepAwakeLidDimming::removeLidWatch() {
    if (!m_lidWatchInstalled)
        return;
    m_lidWatchInstalled = false;
    platform::PowerManagement& powerManagement = m_context.services().powerManagement;
    QObject::disconnect(&powerManagement, &platform::PowerManagement::lidChanged, &m_context.guard(), nullptr);
    powerManagement.setWatchingLid(false);
    m_lidClosedForDimming.reset();
}

void KeepAwakeLidDimming::lidChanged() {
    const KeepAwakeState& state = m_context.state();
    const bool observing = state.clamshellActive && state.dimScreenOnLidClose;
    if (!m_lidWatchInstalled || (!observing && !m_savedDisplayBrightness))
        return;
    // An unreadable lid counts as open.
    const bool closed = m_context.services().powerManagement.lidClosed() == true;
    if (m_lidClosedForDimming == closed)
        return;
    m_lidClosedForDimming = closed;
    if (closed) {
        if (observing)
            apply(LidDimmingSupport::lidClosed(m_context.services().backlight.level()));
    } else {
        apply(LidDimmingSupport::restoring(m_savedDisplayBrightness));
    }
}

void KeepAwakeLidDimming::apply(LidDimmingSupport::Action action) {
    KeepAwakeServices& services = m_context.services();
    switch (action.kind) {
    case LidDimmingSupport::Action::Kind::dim:
        // Saved before the panel is touched, so a crash in between cannot lose it.
        m_savedDisplayBrightness = action.level;
        services.defaults.setValue(DefaultsKey::dimmedDisplaySavedBrightness, action.level);
        services.defaults.synchronize();
        services.backlight.setLevel(0, [](bool) {});
        qCInfo(lcKeepAwake, "lid closed: dimmed the built-in display, saved %f", action.level);
        return;
    case LidDimmingSupport::Action::Kind::restore: attemptDisplayRestore(action.level, displayRestoreAttempts); return;
    case LidDimmingSupport::Action::Kind::none: return;
    }
}

void KeepAwakeLidDimming::attemptDisplayRestore(double level, int attemptsLeft) {
    QPointer<QObject> self(&m_context.guard());
    m_context.services().backlight.setLevel(level, [this, self, level, attemptsLeft](bool ok) {
        if (!self)
            return;
        KeepAwakeServices& services = m_context.services();
        if (ok) {
            m_savedDisplayBrightness.reset();
            services.defaults.removeValue(DefaultsKey::dimmedDisplaySavedBrightness);
            qCInfo(lcKeepAwake, "restored the built-in display to %f", level);
            syncObserver();
            return;
        }
        qCInfo(lcKeepAwake, "restoring the built-in display to %f found no panel yet, %ld retries left", level,
               long(attemptsLeft - 1));
        if (attemptsLeft < 2)
            return; // kept until the lid opens or the next launch
        services.clock.schedule(retryDelay, [this, self, level, attemptsLeft] {
            if (self)
                attemptDisplayRestore(level, attemptsLeft - 1);
        });
    });
}
