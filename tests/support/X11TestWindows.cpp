#include "X11TestWindows.h"

#include <QtTest/QTest>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

namespace testsupport {

struct X11TestWindows::State {
    xcb_connection_t* connection = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool haveEwmh = false;
    int screen = 0;
    xcb_screen_t* screenData = nullptr;
    QList<quint32> windows;
    int firstDesktop = 0;

    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    }
};

X11TestWindows::X11TestWindows() : d(std::make_unique<State>()) {
    d->connection = xcb_connect(nullptr, &d->screen);
    if (xcb_connection_has_error(d->connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->connection));
    for (int i = 0; it.rem && i < d->screen; ++i)
        xcb_screen_next(&it);
    d->screenData = it.data;
    d->haveEwmh = xcb_ewmh_init_atoms_replies(&d->ewmh, xcb_ewmh_init_atoms(d->connection, &d->ewmh), nullptr);
    if (isConnected())
        d->firstDesktop = currentDesktop();
}

X11TestWindows::~X11TestWindows() {
    if (isConnected()) {
        for (quint32 window : std::as_const(d->windows))
            xcb_destroy_window(d->connection, window);
        if (currentDesktop() != d->firstDesktop) {
            xcb_ewmh_request_change_current_desktop(&d->ewmh, d->screen, static_cast<uint32_t>(d->firstDesktop),
                                                    XCB_CURRENT_TIME);
            xcb_flush(d->connection);
            (void)QTest::qWaitFor([&] { return currentDesktop() == d->firstDesktop; }, 5000);
        }
        xcb_flush(d->connection);
    }
    if (d->haveEwmh)
        xcb_ewmh_connection_wipe(&d->ewmh);
    xcb_disconnect(d->connection);
}

bool X11TestWindows::isConnected() const {
    return !xcb_connection_has_error(d->connection) && d->screenData && d->haveEwmh;
}

QList<quint32> X11TestWindows::clientList() const {
    QList<quint32> ids;
    xcb_ewmh_get_windows_reply_t list;
    if (xcb_ewmh_get_client_list_reply(&d->ewmh, xcb_ewmh_get_client_list(&d->ewmh, d->screen), &list, nullptr)) {
        for (uint32_t i = 0; i < list.windows_len; ++i)
            ids.append(list.windows[i]);
        xcb_ewmh_get_windows_reply_wipe(&list);
    }
    d->drain();
    return ids;
}

std::optional<quint32> X11TestWindows::desktopOf(quint32 window) const {
    uint32_t desktop = 0;
    const bool have = xcb_ewmh_get_wm_desktop_reply(&d->ewmh, xcb_ewmh_get_wm_desktop(&d->ewmh, window), &desktop, nullptr);
    d->drain();
    return have ? std::optional(desktop) : std::nullopt;
}

int X11TestWindows::currentDesktop() const {
    uint32_t current = 0;
    xcb_ewmh_get_current_desktop_reply(&d->ewmh, xcb_ewmh_get_current_desktop(&d->ewmh, d->screen), &current, nullptr);
    d->drain();
    return static_cast<int>(current);
}

quint32 X11TestWindows::create(const Options& options) {
    if (!isConnected())
        return 0;
    xcb_connection_t* c = d->connection;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {d->screenData->white_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, d->screenData->root, static_cast<int16_t>(options.geometry.x()),
                      static_cast<int16_t>(options.geometry.y()), static_cast<uint16_t>(options.geometry.width()),
                      static_cast<uint16_t>(options.geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      d->screenData->root_visual, XCB_CW_BACK_PIXEL, values);
    if (options.icccmTitleOnly) {
        const QByteArray title = options.title.toLatin1();
        xcb_icccm_set_wm_name(c, window, XCB_ATOM_STRING, 8, static_cast<uint32_t>(title.size()), title.constData());
    } else {
        const QByteArray title = options.title.toUtf8();
        xcb_ewmh_set_wm_name(&d->ewmh, window, static_cast<uint32_t>(title.size()), title.constData());
    }
    if (options.transientFor)
        xcb_icccm_set_wm_transient_for(c, window, *options.transientFor);
    // WM_CLASS holds the instance and the class, each ending in a zero byte.
    const QByteArray wmClass = options.appClass.toLower().toUtf8() + '\0' + options.appClass.toUtf8() + '\0';
    xcb_icccm_set_wm_class(c, window, static_cast<uint32_t>(wmClass.size()), wmClass.constData());
    if (options.pid)
        xcb_ewmh_set_wm_pid(&d->ewmh, window, static_cast<uint32_t>(*options.pid));
    // Without a position hint the window manager would place the window where it likes.
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 1, options.geometry.x(), options.geometry.y());
    xcb_icccm_set_wm_normal_hints(c, window, &hints);
    xcb_map_window(c, window);
    xcb_flush(c);
    d->windows.append(window);

    if (!QTest::qWaitFor([&] { return clientList().contains(window); }, 5000))
        return 0;
    if (options.desktop) {
        xcb_ewmh_request_change_wm_desktop(&d->ewmh, d->screen, window, *options.desktop,
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        xcb_flush(c);
        if (!QTest::qWaitFor([&] { return desktopOf(window) == options.desktop; }, 5000))
            return 0;
    }
    return window;
}

void X11TestWindows::destroy(quint32 window) {
    xcb_destroy_window(d->connection, window);
    xcb_flush(d->connection);
    d->windows.removeAll(window);
}

bool X11TestWindows::setFullscreen(quint32 window, bool on) {
    xcb_ewmh_request_change_wm_state(&d->ewmh, d->screen, window,
                                     on ? XCB_EWMH_WM_STATE_ADD : XCB_EWMH_WM_STATE_REMOVE,
                                     d->ewmh._NET_WM_STATE_FULLSCREEN, XCB_NONE, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    xcb_flush(d->connection);
    return QTest::qWaitFor(
        [&] {
            bool full = false;
            xcb_ewmh_get_atoms_reply_t states;
            if (xcb_ewmh_get_wm_state_reply(&d->ewmh, xcb_ewmh_get_wm_state(&d->ewmh, window), &states, nullptr)) {
                for (uint32_t i = 0; i < states.atoms_len; ++i)
                    full = full || states.atoms[i] == d->ewmh._NET_WM_STATE_FULLSCREEN;
                xcb_ewmh_get_atoms_reply_wipe(&states);
            }
            d->drain();
            return full == on;
        },
        5000);
}

QRect X11TestWindows::rootGeometry(quint32 window) const {
    xcb_connection_t* c = d->connection;
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* origin = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, d->screenData->root, 0, 0),
                                                   nullptr);
    QRect rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return rect;
}

QList<int> X11TestWindows::frameExtents(quint32 window) const {
    xcb_ewmh_get_extents_reply_t extents{};
    if (!xcb_ewmh_get_frame_extents_reply(&d->ewmh, xcb_ewmh_get_frame_extents(&d->ewmh, window), &extents, nullptr))
        return {0, 0, 0, 0};
    return {static_cast<int>(extents.left), static_cast<int>(extents.right), static_cast<int>(extents.top),
            static_cast<int>(extents.bottom)};
}

} // namespace testsupport
