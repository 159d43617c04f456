#include "platform/desktop/LinuxRunningApps.h"

#include <QtCore/QSet>
#include <array>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

namespace {

enum Atom {
    clientList,
    wmPid,
    windowType,
    windowTypeNormal,
    wmState,
    skipTaskbar,
    gtkApplicationId,
    kdeDesktopFile,
    wmName,
    utf8String,
    atomCount
};

constexpr std::array<const char*, atomCount> atomNames{
    "_NET_CLIENT_LIST", "_NET_WM_PID",          "_NET_WM_WINDOW_TYPE",      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE", "_NET_WM_NAME", "UTF8_STRING"};

struct Free {
    void operator()(void* p) const { std::free(p); }
};
using Reply = std::unique_ptr<xcb_get_property_reply_t, Free>;

Reply property(xcb_connection_t* c, xcb_get_property_cookie_t cookie) { return Reply(xcb_get_property_reply(c, cookie, nullptr)); }

template <class T>
QList<T> values(const Reply& reply, int format) {
    QList<T> list;
    if (!reply || reply->format != format)
        return list;
    const auto* data = static_cast<const T*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(T));
    for (int i = 0; i < count; ++i)
        list.append(data[i]);
    return list;
}

QByteArray bytes(const Reply& reply) {
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

QString desktopId(QString text) {
    text = text.trimmed();
    if (text.endsWith(QLatin1String(".desktop")))
        text.chop(8);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QList<RunningApps::App> LinuxRunningApps::runningApplications() {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return {};

    std::array<xcb_intern_atom_cookie_t, atomCount> atomCookies{};
    for (int i = 0; i < atomCount; ++i)
        atomCookies[i] = xcb_intern_atom(c, 0, uint16_t(qstrlen(atomNames[i])), atomNames[i]);
    std::array<xcb_atom_t, atomCount> atoms{};
    for (int i = 0; i < atomCount; ++i) {
        std::unique_ptr<xcb_intern_atom_reply_t, Free> reply(xcb_intern_atom_reply(c, atomCookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    const auto windows = values<xcb_window_t>(
        property(c, xcb_get_property(c, 0, screen->root, atoms[clientList], XCB_ATOM_WINDOW, 0, 65536)), 32);

    // Every request first, then every reply: one round trip for the whole list.
    struct Cookies {
        xcb_get_property_cookie_t pid, type, state, gtkId, kdeId, name, wmClass;
    };
    QList<Cookies> cookies;
    cookies.reserve(windows.size());
    for (const xcb_window_t window : windows) {
        cookies.append({xcb_get_property(c, 0, window, atoms[wmPid], XCB_ATOM_CARDINAL, 0, 1),
                        xcb_get_property(c, 0, window, atoms[windowType], XCB_ATOM_ATOM, 0, 32),
                        xcb_get_property(c, 0, window, atoms[wmState], XCB_ATOM_ATOM, 0, 64),
                        xcb_get_property(c, 0, window, atoms[gtkApplicationId], atoms[utf8String], 0, 256),
                        xcb_get_property(c, 0, window, atoms[kdeDesktopFile], XCB_ATOM_ANY, 0, 256),
                        xcb_get_property(c, 0, window, atoms[wmName], atoms[utf8String], 0, 1024),
                        xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256)});
    }

    QList<App> apps;
    QSet<qint64> seen;
    for (const Cookies& cookie : cookies) {
        const auto pid = values<quint32>(property(c, cookie.pid), 32);
        const auto types = values<xcb_atom_t>(property(c, cookie.type), 32);
        const auto states = values<xcb_atom_t>(property(c, cookie.state), 32);
        const QByteArray gtkId = bytes(property(c, cookie.gtkId));
        const QByteArray kdeId = bytes(property(c, cookie.kdeId));
        const QByteArray name = bytes(property(c, cookie.name));
        const QList<QByteArray> wmClass = bytes(property(c, cookie.wmClass)).split('\0');

        // A window without a type is a normal one; dialogs, docks, utilities and windows kept off
        // the task bar do not make an application.
        const bool normal = types.isEmpty() || types.first() == atoms[windowTypeNormal];
        if (pid.isEmpty() || pid.first() == 0 || !normal || states.contains(atoms[skipTaskbar]))
            continue;
        if (seen.contains(pid.first()))
            continue;
        seen.insert(pid.first());
        App app;
        app.pid = pid.first();
        app.windowInstance = wmClass.value(0).isEmpty() ? QString() : QString::fromLocal8Bit(wmClass.value(0));
        app.windowClass = QString::fromLocal8Bit(wmClass.value(1));
        app.applicationId = desktopId(QString::fromUtf8(gtkId.isEmpty() ? kdeId : gtkId));
        app.title = QString::fromUtf8(name);
        apps.append(app);
    }
    return apps;
}

} // namespace platform
