#include "platform/ui/LinuxStatusItemHost.h"

#include "platform/core/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QSystemTrayIcon>
#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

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

// A watcher that has not answered by then hangs; Qt's own question then fails too.
constexpr int watcherAnswerMs = 1000;

std::mutex g_trayDecisionLock;
std::condition_variable g_trayDecided;
bool g_trayDecisionPending = false;

// The thread must be done with Qt's tray question before the application object goes; a process
// that cannot wait for it ends without taking the object down (see trayDecisionPending()).
void waitForTrayDecision() {
    std::unique_lock lock(g_trayDecisionLock);
    g_trayDecided.wait(lock, [] { return !g_trayDecisionPending; });
}

// Off the main thread only.
bool notifierHostRegistered() {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusMessage get = QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    get.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, watcherAnswerMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v"))
        return false;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

LinuxStatusItemHost& LinuxStatusItemHost::shared() {
    static LinuxStatusItemHost* host = new LinuxStatusItemHost;
    return *host;
}

LinuxStatusItemHost::LinuxStatusItemHost() {
    {
        std::lock_guard lock(g_trayDecisionLock);
        g_trayDecisionPending = true;
    }
    qAddPostRoutine(waitForTrayDecision);
    // Detached: a watcher that never answers holds it for the calls' whole time-out, which the
    // application does not wait for.
    std::thread([] {
        const bool notifierItems = notifierHostRegistered();
        // Qt's own question, asked once per process; the tray icons made later use its answer.
        QSystemTrayIcon::supportsMessages();
        MainQueue::post([notifierItems] { LinuxStatusItemHost::shared().trayDecided(notifierItems); });
        {
            std::lock_guard lock(g_trayDecisionLock);
            g_trayDecisionPending = false;
        }
        g_trayDecided.notify_all();
    }).detach();

    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    m_selectionAtom = internAtom(connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(defaultScreenNumber()));
    m_colorsAtom = internAtom(connection, "_NET_SYSTEM_TRAY_COLORS");
    m_managerAtom = internAtom(connection, "MANAGER");
    QCoreApplication::instance()->installNativeEventFilter(this);
    findTray();
}

void LinuxStatusItemHost::whenTrayDecided(QObject* context, std::function<void()> decided) {
    if (m_trayDecided)
        decided();
    else
        m_waitingForTray.append({QPointer<QObject>(context), std::move(decided)});
}

bool LinuxStatusItemHost::trayDecisionPending() {
    std::lock_guard lock(g_trayDecisionLock);
    return g_trayDecisionPending;
}

void LinuxStatusItemHost::trayDecided(bool notifierItems) {
    m_notifierItems = notifierItems;
    m_trayDecided = true;
    const auto waiting = std::exchange(m_waitingForTray, {});
    for (const auto& [context, decided] : waiting) {
        if (context)
            decided();
    }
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
