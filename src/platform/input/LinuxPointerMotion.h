#pragma once

#include "platform/input/PointerMotion.h"

#include <memory>

namespace platform {

class XcbConnection;

// The X server's pointer, moved through the XTEST extension (a motion the server cannot tell
// from the mouse's, which also resets the screen saver's idle time), on a connection of its own.
// The displays are RandR's monitors, or the whole root window without RandR.
class LinuxPointerMotion final : public PointerMotion {
public:
    // None when no X server answers or it lacks XTEST.
    static std::unique_ptr<LinuxPointerMotion> open();
    ~LinuxPointerMotion() override;

    std::optional<QPointF> location() override;
    std::optional<QList<QRectF>> activeDisplayBounds() override;
    bool moveTo(QPointF point) override;

private:
    explicit LinuxPointerMotion(std::unique_ptr<XcbConnection> x, bool hasMonitors);

    std::unique_ptr<XcbConnection> m_x;
    bool m_hasMonitors;
};

} // namespace platform
