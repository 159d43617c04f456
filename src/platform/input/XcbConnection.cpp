#include "platform/input/XcbConnection.h"

#include "platform/core/Log.h"
#include "platform/input/XcbXkb.h"

#include <QtCore/QSocketNotifier>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

std::unique_ptr<XcbConnection> XcbConnection::open(const QByteArray& display) {
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display;
    if (name.isEmpty())
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XcbConnection>(new XcbConnection(connection, it.data->root));
}

XcbConnection::XcbConnection(xcb_connection_t* connection, quint32 root) : m_connection(connection), m_root(root) {
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XcbConnection::dispatch);
}

XcbConnection::~XcbConnection() {
    delete m_notifier;
    xcb_disconnect(m_connection);
}

bool XcbConnection::isBroken() const { return xcb_connection_has_error(m_connection) != 0; }

void XcbConnection::enableDetectableAutoRepeat() {
    xcb_connection_t* c = m_connection;
    xcb_xkb_use_extension_reply_t* reply = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
    if (reply && reply->supported) {
        std::free(xcb_xkb_per_client_flags_reply(
            c,
            xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                     XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
            nullptr));
    }
    std::free(reply);
}

void XcbConnection::sync() {
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    dispatchSoon();
}

void XcbConnection::dispatchSoon() {
    if (m_dispatchPosted)
        return;
    m_dispatchPosted = true;
    QMetaObject::invokeMethod(this, &XcbConnection::dispatch, Qt::QueuedConnection);
}

void XcbConnection::dispatch() {
    m_dispatchPosted = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (m_handler)
            m_handler(event);
        std::free(event);
    }
    if (isBroken() && m_notifier->isEnabled()) {
        qCWarning(lcPlatform) << "lost the connection to the X server";
        m_notifier->setEnabled(false);
    }
}

} // namespace platform
