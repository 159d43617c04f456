#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace platform {

// Owns a reply of the X server and frees it when it goes.
template <typename Reply> struct X11Reply {
    Reply* reply = nullptr;
    explicit X11Reply(Reply* r) : reply(r) {}
    ~X11Reply() { std::free(reply); }
    X11Reply(const X11Reply&) = delete;
    X11Reply& operator=(const X11Reply&) = delete;
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// One X connection with the EWMH atoms interned, for the window system's queries or for a watch.
// Requests on it are made with checked cookies, so errors come back with their replies; events
// are read only by the one who selected them.
struct X11Connection {
    static std::unique_ptr<X11Connection> open(const QByteArray& display);
    ~X11Connection();

    bool isBroken() const { return xcb_connection_has_error(connection) != 0; }
    // The X server's record of the process behind the client that made a window (local clients
    // only); none without the X-Resource extension.
    std::optional<qint32> clientPid(xcb_window_t window) const;
    // The same on any connection that has agreed X-Resource 1.2 with the server (the clipboard's
    // owner is often a window of no application's, such as a command-line tool's).
    static std::optional<qint32> localClientPid(xcb_connection_t* connection, xcb_window_t window);
    // The primary monitor in root coordinates: the monitor RandR marks primary, else the first,
    // else the whole root window.
    QRect primaryMonitor() const;

    xcb_connection_t* connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    int screen = 0;
    xcb_window_t root = 0;
    QRect rootGeometry;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;
    bool hasResources = false;
    bool hasMonitors = false;

private:
    X11Connection() = default;
};

} // namespace platform
