#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace platform {

// The window server's number of a top-level window (an X window id, which always fits 32 bits).
using WindowID = quint32;

// What a window is for, from _NET_WM_WINDOW_TYPE (an unset type reads as Normal, or Dialog for a
// transient window).
enum class WindowType { Normal, Dialog, Utility, Toolbar, Menu, Splash, Dock, Desktop, Notification, Other };

// The window manager's states of a window (_NET_WM_STATE).
struct WindowStates {
    bool hidden = false; // minimized
    bool fullscreen = false;
    bool above = false;
    bool below = false;
    bool sticky = false;
    bool skipTaskbar = false;
    bool skipPager = false;
    bool maximizedVertically = false;
    bool maximizedHorizontally = false;
    bool shaded = false;
    bool modal = false;
    bool demandsAttention = false;
    friend bool operator==(const WindowStates&, const WindowStates&) = default;
};

// One managed top-level window as the window system describes it at one moment.
struct WindowInfo {
    // The desktop number of a window shown on every desktop.
    static constexpr quint32 allDesktops = 0xFFFFFFFF;

    WindowID id = 0;
    // The owning process: the window's _NET_WM_PID, else the X server's record of the client that
    // made it; none when neither is known (a client on another machine).
    std::optional<qint32> pid;
    QString title;
    QString appName; // the class part of WM_CLASS
    QString appInstance; // the instance part of WM_CLASS
    // The desktop-file id the application gives for itself (_GTK_APPLICATION_ID, else
    // _KDE_NET_WM_DESKTOP_FILE), without ".desktop"; empty when it gives none.
    QString applicationId;
    // Global y-up coordinates, including the decoration the window manager draws around it.
    Rect frame;
    // Mapped and drawn: on the current desktop (or all of them) and not minimized.
    bool isViewable = false;
    WindowStates states;
    WindowType type = WindowType::Normal;
    // Its desktop, allDesktops for every one; none when the window manager has not placed it.
    std::optional<quint32> desktop;

    bool isOnAllDesktops() const { return desktop == allDesktops; }
    // An ordinary application window: a normal window or dialog that is not kept above or below
    // the others (docks, menus, desktop layers and pinned panels are not).
    bool isNormalLayer() const {
        return (type == WindowType::Normal || type == WindowType::Dialog) && !states.above && !states.below;
    }
    friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

// The virtual desktops: how many there are and which one is shown.
struct Desktops {
    int count = 0;
    std::optional<int> current;
    friend bool operator==(const Desktops&, const Desktops&) = default;
};

// Changes of the window system, signalled on the thread that made the watch (which must run an
// event loop). Between changes a watch costs nothing: it waits on the connection.
class WindowWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when no change will ever be signalled (no window system, or its connection is lost).
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    // Another window has the keyboard focus, or none has.
    void activeWindowChanged();
    // The states (_NET_WM_STATE) of the window with the focus changed.
    void activeWindowStateChanged();
    // Windows were added to or removed from the managed windows.
    void clientListChanged();
    // The number of desktops or the current one changed.
    void desktopsChanged();
};

// The window system: the managed windows with their owners, places and states, the window with
// the keyboard focus, and the virtual desktops. Every query may be called from any thread and
// answers at once; without a window system (no display, a Wayland session) every answer is
// neutral: no windows, no focus, no desktops, and requests return false.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual bool isAvailable() const = 0;

    // The managed windows front to back.
    virtual QList<WindowID> stackingOrder() const = 0;
    // The managed windows in the order the window manager took them in (oldest first).
    virtual QList<WindowID> mappingOrder() const = 0;
    // The managed windows front to back, described; a window that goes away while it is read is
    // left out.
    virtual QList<WindowInfo> windows() const = 0;
    virtual std::optional<WindowInfo> window(WindowID id) const = 0;
    virtual std::optional<WindowID> activeWindow() const = 0;
    virtual std::optional<qint32> windowPid(WindowID id) const = 0;
    // The processes that own at least one managed window.
    virtual QSet<qint32> windowOwnerPids() const = 0;
    // The window manager's process: the owner of the root's _NET_SUPPORTING_WM_CHECK window.
    virtual std::optional<qint32> windowManagerPid() const { return std::nullopt; }
    virtual Desktops desktops() const = 0;

    // Ask the window manager to show another desktop, or to move a window to a desktop
    // (WindowInfo::allDesktops for all). The change happens when the window manager gets to it;
    // false when the request could not be sent (no window system, a desktop that does not exist).
    virtual bool requestCurrentDesktop(int index) = 0;
    virtual bool requestWindowDesktop(WindowID id, quint32 desktop) = 0;

    // Requests about another client's window, sent as a pager's (source indication 2) with the
    // server's current time. Like the desktop requests they take effect when the window manager
    // gets to them; false when the request could not be sent.
    //
    // Bring the window forward with the focus (_NET_ACTIVE_WINDOW). Window managers restore a
    // minimized window for it and show the desktop it is on.
    virtual bool requestActivation(WindowID id) = 0;
    // Put the window on top of its layer (_NET_RESTACK_WINDOW).
    virtual bool requestRaise(WindowID id) = 0;
    // Give the window the keyboard focus; only a window on screen can take it.
    virtual bool requestFocus(WindowID id) = 0;
    // Minimize (ICCCM WM_CHANGE_STATE to the iconic state).
    virtual bool requestMinimize(WindowID id) = 0;
    // Take a minimized window back to the normal state (mapped again, _NET_WM_STATE_HIDDEN off).
    virtual bool requestRestore(WindowID id) = 0;
    // Ask the window to close (_NET_CLOSE_WINDOW): the window manager asks the application, which
    // may ask the user first.
    virtual bool requestClose(WindowID id) = 0;
    // Move and size the window's frame, decoration included (_NET_MOVERESIZE_WINDOW); global y-up
    // coordinates like WindowInfo::frame.
    virtual bool requestFrame(WindowID id, const Rect& frame) = 0;

    // A watch of this window system for the calling thread.
    virtual std::unique_ptr<WindowWatch> makeWatch() = 0;

    // The window with the keyboard focus is in full screen: it covers the desktop's panels.
    bool activeWindowIsFullscreen() const;
};

} // namespace platform
