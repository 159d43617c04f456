#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QVector>
#include <optional>

// The panel's resize border, in the border's own coordinates with the origin at the bottom left
// and y growing upward: 6-point bands along the edges and 12-point corner squares, corners first.
namespace ScratchpadResizeSupport {

inline constexpr double borderThickness = 6;
inline constexpr double cornerSize = 12;
inline constexpr double minimumWidth = 280;
inline constexpr double minimumHeight = 220;

enum class Zone { topLeft, topRight, bottomLeft, bottomRight, left, right, top, bottom };

// Whether a press at `point` belongs to the border (otherwise it reaches the content beneath).
bool hits(const platform::Point& point, const platform::Size& size);
// The zone a press starts, corners winning over edges; none in the interior.
std::optional<Zone> zone(const platform::Point& point, const platform::Size& size);

enum class Cursor { leftRight, upDown };
struct CursorRect {
    platform::Rect rect;
    Cursor cursor;
};
// The cursor areas, none for a border of 24 points or less either way.
QVector<CursorRect> cursorRects(const platform::Size& size);

// The frame for a drag of (dx, dy) from the press, applied to the frame at the press: the dragged
// edge follows the pointer, the opposite edge stays, and the size stops at the minimum.
platform::Rect resizedFrame(Zone zone, const platform::Rect& start, double dx, double dy);

} // namespace ScratchpadResizeSupport
