#pragma once

#include "platform/core/Clock.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <optional>

enum class ClipboardAutoClearDecision { noteChange, clear, wait };

namespace ClipboardAutoClearSupport {
// `now` and `lastChangeDate` in seconds on one clock.
ClipboardAutoClearDecision decide(qint64 changeCount, qint64 lastChangeCount, qint64 lastClearedChangeCount,
                                  double lastChangeDate, double now, double delay);
bool clearIsAuthorized(int enqueuedGeneration, int currentGeneration, bool featureIsAvailable, bool triggerIsEnabled);
} // namespace ClipboardAutoClearSupport

// Empties the clipboard a chosen time after it last changed, when the machine goes to sleep and
// when the screen is locked, each by its own switch, while clipboard history is installed. Its own
// clears are never recorded by the history. Main thread only, but for the clears themselves.
class ClipboardAutoClearService : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        platform::GeneralPasteboardAccess& pasteboard;
        platform::SessionActivity& session;
        std::function<bool()> isAvailable;
        // Told the change count of each clear (the history ignores it and drops its latest entry).
        std::function<void(qint64)> didClear;
    };

    static constexpr double tickInterval = 1;
    static constexpr double tickTolerance = 0.2;
    static constexpr double readWatchdog = 5;

    explicit ClipboardAutoClearService(Services services, QObject* parent = nullptr);
    ~ClipboardAutoClearService() override;

    // The application's one instance, clearing for the shared clipboard history.
    static ClipboardAutoClearService& shared();

    void syncWithPreferences();
    bool isTiming() const { return m_timer.has_value(); }
    qint64 lastClearedChangeCount() const { return m_lastClearedChangeCount; }

Q_SIGNALS:
    // After each clear of ours, with its change count.
    void cleared(qint64 changeCount);

private:
    void startTimer();
    void readChangeCount(std::function<void(qint64)> completion);
    void tick();
    void clearNow(std::optional<qint64> expecting, const QString& triggerKey);

    Services m_services;
    std::optional<platform::TimerId> m_timer;
    qint64 m_lastChangeCount = 0;
    double m_lastChangeDate = 0;
    qint64 m_lastClearedChangeCount = -1;
    bool m_readInFlight = false;
    int m_readGeneration = 0;
    std::shared_ptr<std::atomic<int>> m_configurationGeneration = std::make_shared<std::atomic<int>>(0);
    QMetaObject::Connection m_sleepObserver;
    QMetaObject::Connection m_lockObserver;
};
