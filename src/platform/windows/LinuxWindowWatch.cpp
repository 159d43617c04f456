#include "platform/windows/LinuxWindowWatch.h"

#include "platform/core/Log.h"
#include "platform/windows/X11Connection.h"

#include <QtCore/QSocketNotifier>
#include <cstdlib>

namespace platform {

namespace {
void selectPropertyChanges(xcb_connection_t* c, xcb_window_t window, bool on) {
    const uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}
} // namespace

LinuxWindowWatch::LinuxWindowWatch(std::unique_ptr<X11Connection> x, QObject* parent)
    : WindowWatch(parent), m_x(std::move(x)) {
    if (!m_x)
        return;
    selectPropertyChanges(m_x->connection, m_x->root, true);
    xcb_flush(m_x->connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_x->connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LinuxWindowWatch::readEvents);
    xcb_window_t active = XCB_NONE;
    if (xcb_ewmh_get_active_window_reply(&m_x->ewmh, xcb_ewmh_get_active_window(&m_x->ewmh, m_x->screen), &active,
                                         nullptr))
        follow(active);
    // Events that arrived while the reply was awaited are already queued: the socket will not
    // say so again.
    readEvents();
}

LinuxWindowWatch::~LinuxWindowWatch() = default;

bool LinuxWindowWatch::isWatching() const { return m_x && m_notifier && !m_x->isBroken(); }

void LinuxWindowWatch::stop() {
    delete m_notifier;
    m_notifier = nullptr;
    qCWarning(lcPlatform) << "window watch: lost the X connection";
}

void LinuxWindowWatch::follow(uint32_t window) {
    if (window == m_followed)
        return;
    if (m_followed != XCB_NONE)
        selectPropertyChanges(m_x->connection, m_followed, false);
    m_followed = window;
    if (m_followed != XCB_NONE)
        selectPropertyChanges(m_x->connection, m_followed, true);
    xcb_flush(m_x->connection);
}

void LinuxWindowWatch::readEvents() {
    if (!m_notifier)
        return;
    bool active = false;
    bool activeToFollow = false;
    bool state = false;
    bool clients = false;
    bool desktops = false;
    // A burst of changes (a window manager sets several properties at once) is told once.
    auto take = [&](xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
            const xcb_ewmh_connection_t& a = m_x->ewmh;
            if (e->window == m_x->root) {
                if (e->atom == a._NET_ACTIVE_WINDOW)
                    active = activeToFollow = true;
                else if (e->atom == a._NET_CLIENT_LIST)
                    clients = true;
                else if (e->atom == a._NET_CURRENT_DESKTOP || e->atom == a._NET_NUMBER_OF_DESKTOPS)
                    desktops = true;
            } else if (e->window == m_followed && e->atom == a._NET_WM_STATE) {
                state = true;
            }
        }
        // Errors (a followed window that has gone) need nothing.
        std::free(event);
    };
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x->connection))
        take(event);
    // Reading the active window may queue newer changes of it; follow until it holds still.
    while (activeToFollow && !m_x->isBroken()) {
        activeToFollow = false;
        xcb_window_t window = XCB_NONE;
        if (!xcb_ewmh_get_active_window_reply(&m_x->ewmh, xcb_ewmh_get_active_window(&m_x->ewmh, m_x->screen),
                                              &window, nullptr))
            window = XCB_NONE;
        follow(window);
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_x->connection))
            take(event);
    }
    if (m_x->isBroken()) {
        stop();
        return;
    }
    if (clients)
        Q_EMIT clientListChanged();
    if (desktops)
        Q_EMIT desktopsChanged();
    if (active)
        Q_EMIT activeWindowChanged();
    else if (state)
        Q_EMIT activeWindowStateChanged();
}

} // namespace platform
