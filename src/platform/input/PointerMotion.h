#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <optional>

namespace platform {

// Moves the pointer as if the user had moved the mouse: the window system and every idle timer
// count it as activity. Positions are in the window system's coordinates (origin at the top left
// of the desktop, y down). Main thread only.
class PointerMotion {
public:
    virtual ~PointerMotion() = default;

    // None when the pointer cannot be read.
    virtual std::optional<QPointF> location() = 0;
    // The displays that show the desktop, in window-system order; none when they cannot be read.
    virtual std::optional<QList<QRectF>> activeDisplayBounds() = 0;
    // False when no motion could be made.
    virtual bool moveTo(QPointF point) = 0;
};

} // namespace platform
