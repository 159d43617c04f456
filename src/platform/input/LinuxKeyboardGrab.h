#pragma once

#include "platform/input/KeyboardGrab.h"
#include "platform/input/XcbConnection.h"

#include <QtCore/QSet>

namespace platform {

// An active keyboard grab on X11 (XGrabKeyboard) from a connection of our own. The grab ends
// by itself when its window is unmapped or destroyed; lost() tells so.
class LinuxKeyboardGrab final : public KeyboardGrab {
    Q_OBJECT
public:
    static std::unique_ptr<LinuxKeyboardGrab> open(const QByteArray& display = {});
    ~LinuxKeyboardGrab() override;

    bool begin(quint64 window) override;
    void end() override;
    bool isActive() const override { return m_active; }

private:
    explicit LinuxKeyboardGrab(std::unique_ptr<XcbConnection> connection);
    void handle(xcb_generic_event_t* event);
    void watch(quint32 window, bool on);

    std::unique_ptr<XcbConnection> m_connection;
    bool m_active = false;
    quint32 m_window = 0;
    QSet<quint8> m_down;
};

} // namespace platform
