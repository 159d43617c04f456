#pragma once

#include "windowservices/WindowFocusHistory.h"
#include "windowservices/WindowUseHistories.h"
#include "windowservices/WindowUseOrder.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <functional>
#include <memory>

namespace platform {
class UserDefaults;
class WindowSystem;
} // namespace platform

class FocusedWindowWatcher;

// The one service that knows in which order the user used windows and applications. While it
// runs it follows application activations and quits, the switches the switcher commits and the
// focused window of each activation (read on its watcher thread), and it prunes its histories
// against what a window listing found. It answers with a sort of any list of rows (`order`), an
// application's rank, and the raw histories.
//
// Activations and quits come from the watcher thread, which derives them from the window
// system: another application's window taking the focus activates it, and an application whose
// last window goes has quit. They are handled on the main thread.
class WindowUseTracker : public QObject {
    Q_OBJECT
public:
    // The window system's on-screen ordinary windows front to back, and their applications, each
    // once, at the place of its frontmost window.
    using FrontToBack = WindowUseHistories::FrontToBack;

    // `ownPid` is this application's process; 0 takes the running one.
    WindowUseTracker(platform::WindowSystem& windowSystem, platform::UserDefaults& defaults, qint32 ownPid = 0,
                     QObject* parent = nullptr);
    // Stops tracking and waits for the watcher thread to end.
    ~WindowUseTracker() override;

    static WindowUseTracker& shared();

    // Whether this application is handing the focus on to another one just now; its own
    // activation then does not count. Without a probe it never is.
    void setHandOffProbe(std::function<bool()> probe) { m_handOffProbe = std::move(probe); }

    // Runs while the switcher or window layout is installed.
    void syncWithFeatures();
    void start();
    void stop();
    bool isStarted() const { return m_started; }

    QList<platform::WindowID> windows() const;
    QList<qint32> apps() const;
    QUuid historyRevision() const;
    // The process's place in the application history; the largest number when it has none.
    qint64 rank(qint32 pid) const;
    // A switch the switcher commits, before the chosen window is activated.
    void recordSwitch(std::optional<platform::WindowID> to, qint32 pid, std::optional<platform::WindowID> from);
    // What a window listing found; `revision` is historyRevision() as read before it listed.
    void reconcile(const QSet<platform::WindowID>& existingWindows, const FrontToBack& frontToBack,
                   const QSet<qint32>& running, const QUuid& revision);
    // Positions into `entries` in use order.
    QList<qsizetype> order(const QList<WindowUseOrder::Entry>& entries,
                           const QList<platform::WindowID>& frontToBack) const;

    static FrontToBack frontToBack(const platform::WindowSystem& windowSystem);
    static FrontToBack frontToBack(const QList<platform::WindowInfo>& windowsFrontToBack) {
        return WindowUseHistories::frontToBack(windowsFrontToBack);
    }

    // An application came to the front, or quit (main thread).
    void applicationActivated(qint32 pid);
    void applicationTerminated(qint32 pid);

private:
    platform::WindowSystem& m_windowSystem;
    platform::UserDefaults& m_defaults;
    qint32 m_ownPid;
    std::function<bool()> m_handOffProbe;

    // Shared with the watcher thread.
    WindowUseHistories m_histories;

    bool m_started = false; // main thread only
    std::unique_ptr<FocusedWindowWatcher> m_watcher;
};
