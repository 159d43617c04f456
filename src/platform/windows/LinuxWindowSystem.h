#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtCore/QMutex>
#include <QtCore/QRect>
#include <memory>

namespace platform {

struct X11Connection;

// The window system of an X11 session through EWMH, on an X connection of its own: the window
// manager's client list and active window, each window's _NET_WM_PID (else the X-Resource
// extension's record of the client), title, class, frame extents, states, type and desktop.
// Positions are turned into global y-up coordinates against the primary monitor (RandR). In a
// Wayland session, or without a display, it answers neutrally and says so once in the log.
class LinuxWindowSystem final : public WindowSystem {
public:
    // `display` as for XOpenDisplay; empty takes $DISPLAY.
    explicit LinuxWindowSystem(const QByteArray& display = {});
    ~LinuxWindowSystem() override;
    LinuxWindowSystem(const LinuxWindowSystem&) = delete;
    LinuxWindowSystem& operator=(const LinuxWindowSystem&) = delete;

    bool isAvailable() const override;
    QList<WindowID> stackingOrder() const override;
    QList<WindowID> mappingOrder() const override;
    QList<WindowInfo> windows() const override;
    std::optional<WindowInfo> window(WindowID id) const override;
    std::optional<WindowID> activeWindow() const override;
    std::optional<qint32> windowPid(WindowID id) const override;
    QSet<qint32> windowOwnerPids() const override;
    std::optional<qint32> windowManagerPid() const override;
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

    // A session whose windows X11 cannot see (Wayland), from the session's environment.
    static bool isWaylandSession();

private:
    QList<WindowInfo> describe(const QList<WindowID>& ids) const;
    QRect primaryMonitor() const;
    // The X server's current time, for requests that need a real timestamp; none when it cannot
    // be had.
    std::optional<quint32> serverTime();
    bool isManaged(WindowID id) const;

    QByteArray m_display;
    std::unique_ptr<X11Connection> m_x;
    // A connection of its own with an unmapped window whose property changes tell the time.
    QMutex m_timeLock;
    std::unique_ptr<X11Connection> m_timeConnection;
    quint32 m_timeWindow = 0;
};

} // namespace platform
