#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <QtCore/QWaitCondition>
#include <QtCore/QVector>

namespace platform {

class SimWindowWatch;

// A window system whose windows, owners, desktops, focus and timing a test or demo sets. It acts
// as a window manager would: a new or activated window goes on top (a new ordinary window on
// screen takes the focus), a window is drawn only on
// the current desktop (or all) and while not minimized, and when the focused window leaves
// (closed, minimized, on another desktop) the topmost ordinary window left on screen takes the
// focus. Requests to change desktops take effect at once. Safe to use from any thread.
class SimWindowSystem final : public WindowSystem {
public:
    SimWindowSystem();
    ~SimWindowSystem() override;

    // Without it every answer is neutral, as with no display.
    void setAvailable(bool available);
    // Adds a window on top of the others. Its isViewable is worked out, not taken.
    void addWindow(const WindowInfo& window);
    void removeWindow(WindowID id);
    void setWindowPid(WindowID id, std::optional<qint32> pid);
    void setWindowTitle(WindowID id, const QString& title);
    void setWindowFrame(WindowID id, const Rect& frame);
    void setWindowStates(WindowID id, const WindowStates& states);
    void setWindowDesktop(WindowID id, std::optional<quint32> desktop);
    void raise(WindowID id);
    // Focuses a window (and raises it), or no window.
    void setActiveWindow(std::optional<WindowID> id);
    void setDesktopCount(int count);
    void setCurrentDesktop(std::optional<int> index);
    // While held, every query waits to answer until the answers are let go, and answers with the
    // state it found when asked, as a busy window server does.
    void setAnswersHeld(bool held);
    // The window's application ignores close requests, as one that asks the user first.
    void setKeepsOpenOnClose(WindowID id, bool keepsOpen);
    // Requests about the window cannot be sent (they return false), as when the window manager
    // does not take them.
    void setRefusesRequests(WindowID id, bool refuses);
    // Queries answered so far, and requests received (desktops and windows).
    int queryCount() const;
    int requestCount() const;
    // The window requests received, in order: "activate 12", "raise 12", "focus 12", "minimize 12",
    // "restore 12", "close 12", "frame 12".
    QStringList requestLog() const;
    void clearRequestLog();

    bool isAvailable() const override;
    QList<WindowID> stackingOrder() const override;
    QList<WindowID> mappingOrder() const override;
    QList<WindowInfo> windows() const override;
    std::optional<WindowInfo> window(WindowID id) const override;
    std::optional<WindowID> activeWindow() const override;
    std::optional<qint32> windowPid(WindowID id) const override;
    QSet<qint32> windowOwnerPids() const override;
    Desktops desktops() const override;
    bool requestCurrentDesktop(int index) override;
    bool requestWindowDesktop(WindowID id, quint32 desktop) override;
    bool requestActivation(WindowID id) override;
    bool requestRaise(WindowID id) override;
    bool requestFocus(WindowID id) override;
    bool requestMinimize(WindowID id) override;
    bool requestRestore(WindowID id) override;
    bool requestClose(WindowID id) override;
    bool requestFrame(WindowID id, const Rect& frame) override;
    std::unique_ptr<WindowWatch> makeWatch() override;

private:
    friend class SimWindowWatch;
    enum Change { ActiveWindow = 1, ActiveWindowState = 2, ClientList = 4, DesktopList = 8 };

    // Runs `read` under the lock, then waits out the answer delay.
    template <typename F> auto answer(F read) const;
    WindowInfo described(const WindowInfo& w) const;
    bool isOnScreen(const WindowInfo& w) const;
    qsizetype indexOf(WindowID id) const;
    // Moves the focus on when the focused window can no longer have it; adds to `changes`.
    void settleFocus(int& changes);
    template <typename F> void changeWindow(WindowID id, F change);
    void notify(int changes);
    void attach(SimWindowWatch* watch);
    // Counts and logs a window request; false (and nothing logged) when it cannot be sent.
    bool noteRequest(const char* what, WindowID id);
    void detach(SimWindowWatch* watch);

    mutable QMutex m_lock;
    bool m_available = true;
    QList<WindowInfo> m_windows; // front to back
    QList<WindowID> m_mapped;    // oldest first
    std::optional<WindowID> m_active;
    Desktops m_desktops{1, 0};
    bool m_answersHeld = false;
    mutable QWaitCondition m_answersLetGo;
    mutable int m_queries = 0;
    int m_requests = 0;
    QVector<SimWindowWatch*> m_watches;
    QSet<WindowID> m_keepsOpen;
    QSet<WindowID> m_refuses;
    QStringList m_requestLog;
};

} // namespace platform
