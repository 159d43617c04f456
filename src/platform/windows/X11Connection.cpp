#include "platform/windows/X11Connection.h"

#include <cstdlib>
#include <utility>
#include <xcb/randr.h>
#include <xcb/res.h>

namespace platform {

std::unique_ptr<X11Connection> X11Connection::open(const QByteArray& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
    if (!connection)
        return nullptr;
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    std::unique_ptr<X11Connection> x(new X11Connection);
    x->connection = connection;
    x->screen = screen;

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem && i < screen; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return nullptr;
    x->root = it.data->root;
    x->rootGeometry = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);

    const xcb_intern_atom_cookie_t gtkId = xcb_intern_atom(connection, 0, 19, "_GTK_APPLICATION_ID");
    const xcb_intern_atom_cookie_t kdeId = xcb_intern_atom(connection, 0, 24, "_KDE_NET_WM_DESKTOP_FILE");
    for (auto [cookie, atom] : {std::pair{gtkId, &x->gtkApplicationId}, std::pair{kdeId, &x->kdeDesktopFile}}) {
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            *atom = reply->atom;
            std::free(reply);
        }
    }
    xcb_intern_atom_cookie_t* atoms = xcb_ewmh_init_atoms(connection, &x->ewmh);
    if (!xcb_ewmh_init_atoms_replies(&x->ewmh, atoms, nullptr)) {
        x->ewmh.connection = nullptr; // the failed call has freed what it had made
        return nullptr;
    }

    // Both extensions answer only clients that said which version they speak.
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(connection, &xcb_res_id);
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    xcb_res_query_version_cookie_t resVersion{};
    xcb_randr_query_version_cookie_t randrVersion{};
    if (res && res->present)
        resVersion = xcb_res_query_version(connection, 1, 2);
    if (randr && randr->present)
        randrVersion = xcb_randr_query_version(connection, 1, 5);
    if (res && res->present) {
        if (auto* reply = xcb_res_query_version_reply(connection, resVersion, nullptr)) {
            x->hasResources = reply->server_major > 1 || (reply->server_major == 1 && reply->server_minor >= 2);
            std::free(reply);
        }
    }
    if (randr && randr->present) {
        if (auto* reply = xcb_randr_query_version_reply(connection, randrVersion, nullptr)) {
            x->hasMonitors = reply->major_version > 1 || (reply->major_version == 1 && reply->minor_version >= 5);
            std::free(reply);
        }
    }
    return x;
}

X11Connection::~X11Connection() {
    if (!connection)
        return;
    if (ewmh.connection)
        xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(connection);
}

std::optional<qint32> X11Connection::clientPid(xcb_window_t window) const {
    if (!hasResources)
        return std::nullopt;
    return localClientPid(connection, window);
}

std::optional<qint32> X11Connection::localClientPid(xcb_connection_t* connection, xcb_window_t window) {
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    auto* reply = xcb_res_query_client_ids_reply(connection, xcb_res_query_client_ids(connection, 1, &spec), nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<qint32> pid;
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply); it.rem; xcb_res_client_id_value_next(&it)) {
        if (it.data->spec.mask == XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID &&
            xcb_res_client_id_value_value_length(it.data) == 1) {
            pid = static_cast<qint32>(*xcb_res_client_id_value_value(it.data));
            break;
        }
    }
    std::free(reply);
    return pid;
}

QRect X11Connection::primaryMonitor() const {
    if (!hasMonitors)
        return rootGeometry;
    auto* reply = xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr);
    if (!reply)
        return rootGeometry;
    std::optional<QRect> first;
    std::optional<QRect> primary;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
        const QRect rect(it.data->x, it.data->y, it.data->width, it.data->height);
        if (!first)
            first = rect;
        if (it.data->primary && !primary)
            primary = rect;
    }
    std::free(reply);
    return primary.value_or(first.value_or(rootGeometry));
}

} // namespace platform
