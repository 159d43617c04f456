#include "platform/input/LinuxKeyboardGrab.h"

#include "platform/input/NativeKeyEvents.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

std::unique_ptr<LinuxKeyboardGrab> LinuxKeyboardGrab::open(const QByteArray& display) {
    auto connection = XcbConnection::open(display);
    if (!connection)
        return nullptr;
    return std::unique_ptr<LinuxKeyboardGrab>(new LinuxKeyboardGrab(std::move(connection)));
}

LinuxKeyboardGrab::LinuxKeyboardGrab(std::unique_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {
    m_connection->enableDetectableAutoRepeat();
    m_connection->setEventHandler([this](xcb_generic_event_t* event) { handle(event); });
}

LinuxKeyboardGrab::~LinuxKeyboardGrab() { end(); }

bool LinuxKeyboardGrab::begin(quint64 window) {
    xcb_connection_t* c = m_connection->get();
    if (m_connection->isBroken())
        return false;
    if (m_active)
        end();
    const quint32 target = window ? static_cast<quint32>(window) : m_connection->root();
    if (target != m_connection->root())
        watch(target, true);
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, target, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    m_connection->dispatchSoon();
    if (!granted) {
        if (target != m_connection->root())
            watch(target, false);
        return false;
    }
    m_active = true;
    m_window = target;
    m_down.clear();
    return true;
}

void LinuxKeyboardGrab::end() {
    if (!m_active)
        return;
    m_active = false;
    xcb_ungrab_keyboard(m_connection->get(), XCB_CURRENT_TIME);
    if (m_window != m_connection->root())
        watch(m_window, false);
    m_window = 0;
    m_connection->sync();
}

// Our own event mask on the window: its unmapping and destruction end the grab.
void LinuxKeyboardGrab::watch(quint32 window, bool on) {
    const quint32 mask = on ? XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(m_connection->get(), window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection->get());
}

void LinuxKeyboardGrab::handle(xcb_generic_event_t* event) {
    const quint8 type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        if (!m_active)
            return;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        const bool down = type == XCB_KEY_PRESS;
        const bool repeat = down && m_down.contains(key->detail);
        if (down)
            m_down.insert(key->detail);
        else
            m_down.remove(key->detail);
        const auto named = NativeKeyEvents::translate(key->detail, key->state);
        if (!named)
            return;
        KeyEvent e;
        e.virtualKeyCode = named->virtualKeyCode;
        e.modifiers = named->modifiers;
        e.down = down;
        e.isRepeat = repeat;
        e.timestamp = key->time;
        e.capsLock = named->capsLock;
        Q_EMIT keyEvent(e);
        return;
    }
    if ((type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY) && m_active) {
        const quint32 window = type == XCB_UNMAP_NOTIFY ? reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window
                                                        : reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
        if (window != m_window)
            return;
        m_active = false;
        m_window = 0;
        Q_EMIT lost();
    }
}

} // namespace platform
