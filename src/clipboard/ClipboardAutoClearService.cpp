#include "clipboard/ClipboardAutoClearService.h"

#include "clipboard/ClipboardHistoryService.h"
#include "core/features/AppFeature.h"
#include "core/settings/Defaults.h"
#include "platform/Platform.h"
#include "core/settings/DefaultsKey.h"

#include <QtCore/QPointer>

namespace ClipboardAutoClearSupport {

ClipboardAutoClearDecision decide(qint64 changeCount, qint64 lastChangeCount, qint64 lastClearedChangeCount,
                                  double lastChangeDate, double now, double delay) {
    if (changeCount != lastChangeCount)
        return ClipboardAutoClearDecision::noteChange;
    if (changeCount == lastClearedChangeCount)
        return ClipboardAutoClearDecision::wait;
    if (now - lastChangeDate >= delay)
        return ClipboardAutoClearDecision::clear;
    return ClipboardAutoClearDecision::wait;
}

bool clearIsAuthorized(int enqueuedGeneration, int currentGeneration, bool featureIsAvailable, bool triggerIsEnabled) {
    return enqueuedGeneration == currentGeneration && featureIsAvailable && triggerIsEnabled;
}

} // namespace ClipboardAutoClearSupport

ClipboardAutoClearService::ClipboardAutoClearService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_lastChangeDate(m_services.clock.absoluteTime()) {}

ClipboardAutoClearService::~ClipboardAutoClearService() {
    if (m_timer)
        m_services.clock.cancel(*m_timer);
}

ClipboardAutoClearService& ClipboardAutoClearService::shared() {
    static ClipboardAutoClearService* service = [] {
        platform::Platform& p = platform::Platform::shared();
        platform::UserDefaults& defaults = p.userDefaults();
        return new ClipboardAutoClearService(Services{
            defaults, p.clock(), p.pasteboardAccess(), p.sessionActivity(),
            [&defaults] { return isAvailable(AppFeature::clipboardHistory, defaults); }, [](qint64 count) {
                ClipboardHistoryService& history = ClipboardHistoryService::shared();
                history.ignoreNextChange(count);
                history.pasteboardWasCleared();
            }});
    }();
    return *service;
}

void ClipboardAutoClearService::syncWithPreferences() {
    m_configurationGeneration->fetch_add(1);
    const bool on = !m_services.isAvailable || m_services.isAvailable();
    platform::UserDefaults& defaults = m_services.defaults;
    if (on && defaults.boolValue(DefaultsKey::clipboardAutoClearOnDelay)) {
        startTimer();
    } else {
        if (m_timer)
            m_services.clock.cancel(*m_timer);
        m_timer.reset();
        ++m_readGeneration;
        m_readInFlight = false;
    }
    const bool sleepWanted = on && defaults.boolValue(DefaultsKey::clipboardAutoClearOnSleep);
    if (sleepWanted && !m_sleepObserver)
        m_sleepObserver = connect(&m_services.session, &platform::SessionActivity::willSleep, this,
                                  [this] { clearNow(std::nullopt, DefaultsKey::clipboardAutoClearOnSleep); });
    else if (!sleepWanted && m_sleepObserver)
        disconnect(std::exchange(m_sleepObserver, {}));
    const bool lockWanted = on && defaults.boolValue(DefaultsKey::clipboardAutoClearOnScreenLock);
    if (lockWanted && !m_lockObserver)
        m_lockObserver = connect(&m_services.session, &platform::SessionActivity::lockedChanged, this, [this](bool locked) {
            if (locked)
                clearNow(std::nullopt, DefaultsKey::clipboardAutoClearOnScreenLock);
        });
    else if (!lockWanted && m_lockObserver)
        disconnect(std::exchange(m_lockObserver, {}));
}

void ClipboardAutoClearService::startTimer() {
    if (m_timer)
        return;
    // What is on the clipboard now goes one delay after the start.
    m_lastChangeDate = m_services.clock.absoluteTime();
    readChangeCount([this](qint64 count) { m_lastChangeCount = count; });
    QPointer<ClipboardAutoClearService> self(this);
    m_timer = m_services.clock.schedule(
        tickInterval,
        [self] {
            if (self)
                self->tick();
        },
        platform::TimerOptions{true, tickTolerance});
}

void ClipboardAutoClearService::readChangeCount(std::function<void(qint64)> completion) {
    if (m_readInFlight)
        return;
    m_readInFlight = true;
    const int generation = ++m_readGeneration;
    QPointer<ClipboardAutoClearService> self(this);
    // A stalled clipboard must not stop the ticks for good.
    m_services.clock.schedule(readWatchdog, [self, generation] {
        if (self && self->m_readGeneration == generation && self->m_readInFlight)
            self->m_readInFlight = false;
    });
    platform::Pasteboard* board = &m_services.pasteboard.pasteboard();
    m_services.pasteboard.async<qint64>([board] { return board->changeCount(); },
                                        [self, generation, completion = std::move(completion)](qint64 count) {
                                            if (!self || self->m_readGeneration != generation)
                                                return;
                                            self->m_readInFlight = false;
                                            completion(count);
                                        });
}

void ClipboardAutoClearService::tick() {
    const double delay = static_cast<double>(Defaults::sanitizedClipboardAutoClearDelay(
        m_services.defaults.integerValue(DefaultsKey::clipboardAutoClearDelay)));
    readChangeCount([this, delay](qint64 count) {
        const double now = m_services.clock.absoluteTime();
        switch (ClipboardAutoClearSupport::decide(count, m_lastChangeCount, m_lastClearedChangeCount, m_lastChangeDate,
                                                  now, delay)) {
        case ClipboardAutoClearDecision::noteChange:
            m_lastChangeCount = count;
            m_lastChangeDate = now;
            break;
        case ClipboardAutoClearDecision::clear:
            clearNow(count, DefaultsKey::clipboardAutoClearOnDelay);
            break;
        case ClipboardAutoClearDecision::wait:
            break;
        }
    });
}

void ClipboardAutoClearService::clearNow(std::optional<qint64> expecting, const QString& triggerKey) {
    const int generation = m_configurationGeneration->load();
    const qint64 lastCleared = m_lastClearedChangeCount;
    // The settings are read here: the store belongs to the main thread. A change of them bumps the
    // generation, which the clear checks again on the queue.
    const bool available = !m_services.isAvailable || m_services.isAvailable();
    const bool enabled = m_services.defaults.boolValue(triggerKey);
    platform::Pasteboard* board = &m_services.pasteboard.pasteboard();
    const auto current = m_configurationGeneration;
    QPointer<ClipboardAutoClearService> self(this);
    m_services.pasteboard.async<std::optional<qint64>>(
        [board, generation, current, available, enabled, expecting, lastCleared]() -> std::optional<qint64> {
            if (!ClipboardAutoClearSupport::clearIsAuthorized(generation, current->load(), available, enabled))
                return std::nullopt;
            const qint64 count = board->changeCount();
            if (count == lastCleared || (expecting && count != *expecting))
                return std::nullopt;
            return board->clear();
        },
        [self](std::optional<qint64> count) {
            if (!self || !count)
                return;
            self->m_lastChangeCount = *count;
            self->m_lastClearedChangeCount = *count;
            self->m_lastChangeDate = self->m_services.clock.absoluteTime();
            if (self->m_services.didClear)
                self->m_services.didClear(*count);
            Q_EMIT self->cleared(*count);
        });
}
