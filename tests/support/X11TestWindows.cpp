#include "X11TestWindows.h"

#include <QtTest/QTest>
#include <cstdlib>
#include <cstring>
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
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    // Reads what came; a window the window manager asks to close is closed, as an application would.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == protocols && message->data.data32[0] == deleteWindow &&
                    windows.contains(message->window)) {
                    xcb_destroy_window(connection, message->window);
                    xcb_flush(connection);
                    windows.removeAll(message->window);
                }
            }
            std::free(event);
        }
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
    d->protocols = d->atom("WM_PROTOCOLS");
    d->deleteWindow = d->atom("WM_DELETE_WINDOW");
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
    const auto width = static_cast<uint16_t>(options.geometry.width());
    const auto height = static_cast<uint16_t>(options.geometry.height());
    uint32_t values[] = {d->screenData->white_pixel};
    uint32_t mask = XCB_CW_BACK_PIXEL;
    if (options.painted) {
        // The server paints the background itself whenever the window shows, so the picture
        // needs no drawing on exposure.
        const xcb_pixmap_t picture = xcb_generate_id(c);
        xcb_create_pixmap(c, d->screenData->root_depth, picture, d->screenData->root, width, height);
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, picture, 0, nullptr);
        const auto fill = [&](uint32_t colour, int x, int y, int w, int h) {
            xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
            const xcb_rectangle_t rect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w),
                                       static_cast<uint16_t>(h)};
            xcb_poly_fill_rectangle(c, picture, gc, 1, &rect);
        };
        fill(0xd03030, 0, 0, width / 2, height);
        fill(0x3050d0, width / 2, 0, width - width / 2, height);
        const int side = height / 4;
        fill(0x30b040, (width - side) / 2, (height - side) / 2, side, side);
        xcb_free_gc(c, gc);
        values[0] = picture;
        mask = XCB_CW_BACK_PIXMAP;
    }
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, d->screenData->root, static_cast<int16_t>(options.geometry.x()),
                      static_cast<int16_t>(options.geometry.y()), width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      d->screenData->root_visual, mask, values);
    if (options.painted)
        xcb_free_pixmap(c, values[0]); // the window holds it now
    xcb_icccm_set_wm_protocols(c, window, d->protocols, 1, &d->deleteWindow);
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
