#pragma once

#include <QtCore/QObject>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

class QSocketNotifier;

namespace platform {

// A connection of our own to the X server, whose events are read on the main thread. Each input
// service has its own, so that its grabs and event masks stay apart from Qt's.
class XcbConnection final : public QObject {
    Q_OBJECT
public:
    // None when no X server answers at `display` (empty: $DISPLAY).
    static std::unique_ptr<XcbConnection> open(const QByteArray& display = {});
    ~XcbConnection() override;

    xcb_connection_t* get() const { return m_connection; }
    quint32 root() const { return m_root; }
    bool isBroken() const;
    // A held key then repeats as presses without releases, which tells repeats from new presses.
    void enableDetectableAutoRepeat();
    // Waits until the server has handled every request sent so far (a grab given up is free for
    // others when this returns).
    void sync();

    // Called for every event, on the main thread.
    void setEventHandler(std::function<void(xcb_generic_event_t*)> handler) { m_handler = std::move(handler); }
    // Handles every event already read. A request that waited for a reply may have read events
    // that the socket no longer announces: callers run this after such requests (it posts itself
    // to the next turn, so handlers never run inside the caller).
    void dispatchSoon();

private:
    XcbConnection(xcb_connection_t* connection, quint32 root);
    void dispatch();

    xcb_connection_t* m_connection;
    quint32 m_root;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(xcb_generic_event_t*)> m_handler;
    bool m_dispatchPosted = false;
};

} // namespace platform
