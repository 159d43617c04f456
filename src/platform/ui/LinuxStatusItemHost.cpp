#include "platform/ui/LinuxStatusItemHost.h"

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusInterface>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The screen Qt shows its windows on: the one DISPLAY names (":0.1" is screen 1).
int defaultScreenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    if (const qsizetype dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':'))
        return display.mid(dot + 1).toInt();
    return 0;
}

bool notifierHostRegistered() {
    QDBusInterface watcher(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                           QStringLiteral("org.kde.StatusNotifierWatcher"), QDBusConnection::sessionBus());
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace

LinuxStatusItemHost& LinuxStatusItemHost::shared() {
    static LinuxStatusItemHost* host = new LinuxStatusItemHost;
    return *host;
}

LinuxStatusItemHost::LinuxStatusItemHost() : m_notifierItems(notifierHostRegistered()) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    m_selectionAtom = internAtom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(defaultScreenNumber()));
    m_colorsAtom = internAtom(connection, "_NET_SYSTEM_TRAY_COLORS");
    m_managerAtom = internAtom(connection, "MANAGER");
    QCoreApplication::instance()->installNativeEventFilter(this);
    findTray();
}

LinuxStatusItemHost::~LinuxStatusItemHost() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<QColor> LinuxStatusItemHost::foregroundFromTrayColors(const QList<quint32>& values) {
    if (values.size() < 3)
        return std::nullopt;
    auto channel = [](quint32 v) { return int(std::min<quint32>(v, 0xFFFF) >> 8); };
    return QColor(channel(values[0]), channel(values[1]), channel(values[2]));
}

void LinuxStatusItemHost::findTray() {
    xcb_connection_t* connection = x11Connection();
    if (!connection || m_selectionAtom == XCB_ATOM_NONE)
        return;
    xcb_window_t owner = XCB_WINDOW_NONE;
    if (xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, m_selectionAtom), nullptr)) {
        owner = reply->owner;
        std::free(reply);
    }
    m_trayOwner = owner;
    if (owner != XCB_WINDOW_NONE) {
        // Follow its colours; the mask adds to whatever this connection already asked of it.
        uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, owner), nullptr)) {
            mask |= attributes->your_event_mask;
            std::free(attributes);
        }
        xcb_change_window_attributes(connection, owner, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    readColors();
}

void LinuxStatusItemHost::readColors() {
    std::optional<QColor> foreground;
    xcb_connection_t* connection = x11Connection();
    if (connection && m_trayOwner != XCB_WINDOW_NONE && m_colorsAtom != XCB_ATOM_NONE) {
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, m_trayOwner, m_colorsAtom, XCB_ATOM_CARDINAL, 0, 12),
                nullptr)) {
            if (reply->format == 32 && reply->type == XCB_ATOM_CARDINAL) {
                const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
                const int count = xcb_get_property_value_length(reply) / 4;
                foreground = foregroundFromTrayColors(QList<quint32>(data, data + count));
            }
            std::free(reply);
        }
    }
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    Q_EMIT colorsChanged();
}

bool LinuxStatusItemHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (m_trayOwner != XCB_WINDOW_NONE && e->window == m_trayOwner && e->atom == m_colorsAtom)
            readColors();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_trayOwner != XCB_WINDOW_NONE && e->window == m_trayOwner) {
            m_trayOwner = XCB_WINDOW_NONE;
            readColors();
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        // A new tray host announces itself to the root window.
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (e->type == m_managerAtom && e->format == 32 && e->data.data32[1] == m_selectionAtom)
            findTray();
        break;
    }
    default:
        break;
    }
    return false;
}

std::optional<QRect> LinuxStatusItemHost::topLevelGeometry(quintptr embedded) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || embedded == 0)
        return std::nullopt;
    xcb_window_t window = xcb_window_t(embedded);
    // Walk up to the child of the root window: the panel, or the frame the window manager put
    // around it.
    for (int depth = 0; depth < 32; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return std::nullopt;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == XCB_WINDOW_NONE)
            return std::nullopt;
        if (parent == root) {
            xcb_get_geometry_reply_t* g =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
            if (!g)
                return std::nullopt;
            const QRect rect(g->x, g->y, g->width, g->height);
            std::free(g);
            return rect;
        }
        window = parent;
    }
    return std::nullopt;
}

} // namespace platform
