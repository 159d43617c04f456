#pragma once

#include "windowservices/WindowFocusHistory.h"

#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QThread;
class QTimer;
struct WindowUseHistories;

namespace platform {
class WindowSystem;
class WindowWatch;
} // namespace platform

// The use tracker's thread "Quorvelle Window Focus". It seeds the tracker's histories from the
// window system when it starts; then, on its own event loop, it follows the window system's
// changes: a window of another application taking the focus is that application's activation
// (handed to the tracker on the main thread), an application whose last window went has quit,
// and a focus change within the application of the current activation is read at once. After
// each activation the tracker hands back a request, for which the focused window is read and
// recorded, with up to three retries (0.2, 0.4 and 0.6 s apart) while it cannot be read. Between
// changes the thread sleeps on the window system's connection.
//
// Part of the tracker: it reads and records the tracker's histories under their lock, and never
// holds that lock and its own lifecycle lock together, nor either of them during a window-system
// query.
class FocusedWindowWatcher {
public:
    // What the watcher reports to its tracker, on the thread of `context` (the tracker itself).
    struct Reports {
        QObject* context = nullptr;
        std::function<void(qint32 pid)> activated;
        std::function<void(qint32 pid)> terminated;
    };

    FocusedWindowWatcher(WindowUseHistories& histories, platform::WindowSystem& windowSystem, Reports reports);
    // Stops the thread and waits for it.
    ~FocusedWindowWatcher();
    FocusedWindowWatcher(const FocusedWindowWatcher&) = delete;
    FocusedWindowWatcher& operator=(const FocusedWindowWatcher&) = delete;

    // The running applications at the tracker's start, for the seeding.
    void setSeedRunningPids(const QSet<qint32>& pids);
    // Starts a thread, or, while the last one is still winding down, a new one once it has ended.
    void start();
    void stop();
    // Follows the focused window of this activation, or of none (main thread).
    void handOver(const std::optional<WindowFocusHistory::Request>& request);

    // A thread exists (running or winding down), and how many were started in all.
    bool hasThread() const;
    int threadsStarted() const;

private:
    QThread* prepare();
    void reapFinished();
    void run();
    void seed();
    void retarget(std::optional<WindowFocusHistory::Request> request, int attempt);
    bool readFocusedWindow(const WindowFocusHistory::Request& request);
    void scheduleRetry(const WindowFocusHistory::Request& request, int attempt);
    void focusChanged();
    void activeWindowChanged(bool readWithinSameApp);
    void clientListChanged();
    std::optional<WindowFocusHistory::Request> currentRequest() const;

    WindowUseHistories& m_histories;
    platform::WindowSystem& m_windowSystem;
    Reports m_reports;

    mutable QMutex m_lifecycleLock;
    QThread* m_thread = nullptr;
    QObject* m_loopContext = nullptr; // lives on the thread while its loop runs
    bool m_shouldStop = false;
    bool m_pendingStartAfterStop = false;
    QSet<qint32> m_seedRunningPids;
    QList<QThread*> m_finished; // ended threads, joined and deleted from the main thread
    int m_threadsStarted = 0;

    // Watcher thread only.
    std::unique_ptr<platform::WindowWatch> m_watch;
    QTimer* m_retryTimer = nullptr;
    std::optional<WindowFocusHistory::Request> m_retryRequest;
    int m_retryAttempt = 0;
    std::optional<qint32> m_observedPid;
    std::optional<qint32> m_frontPid;
    QSet<qint32> m_knownPids;
};
