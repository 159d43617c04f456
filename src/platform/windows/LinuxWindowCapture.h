#pragma once

#include "platform/windows/WindowCapture.h"

#include <QtCore/QByteArray>
#include <QtCore/QMutex>
#include <memory>

namespace platform {

struct X11Connection;

// Window pictures on X11, on a connection of its own. While a compositor runs (someone owns the
// _NET_WM_CM_Sn selection) the window's top-level frame is redirected off screen, so its pixmap is
// named (XComposite NameWindowPixmap) and read whole with GetImage; otherwise the part of the
// frame that lies on the screen is read with GetImage. An unmapped window has no picture.
class LinuxWindowCapture final : public WindowCapture {
public:
    // `display` as for XOpenDisplay; empty takes $DISPLAY.
    explicit LinuxWindowCapture(const QByteArray& display = {});
    ~LinuxWindowCapture() override;
    LinuxWindowCapture(const LinuxWindowCapture&) = delete;
    LinuxWindowCapture& operator=(const LinuxWindowCapture&) = delete;

    bool isAvailable() const override;
    std::optional<QImage> captureWindow(WindowID id) override;
    std::optional<QImage> captureWindowContent(WindowID id) override;

    // A compositor owns the screen's compositing selection now.
    bool isCompositing() const;

private:
    std::optional<QImage> capture(WindowID id, bool wholeFrame);
    std::optional<QImage> read(quint32 drawable, int x, int y, int width, int height, int depth,
                               bool composited) const;

    mutable QMutex m_lock;
    std::unique_ptr<X11Connection> m_x;
    quint32 m_compositingSelection = 0;
    bool m_hasComposite = false;
};

} // namespace platform
