#include "scratchpad/ScratchpadResizeSupport.h"

#include <algorithm>

namespace ScratchpadResizeSupport {

namespace {
constexpr double T = borderThickness;
constexpr double C = cornerSize;
} // namespace

bool hits(const platform::Point& p, const platform::Size& size) {
    const double W = size.width, H = size.height;
    if (p.x < 0 || p.y < 0 || p.x > W || p.y > H)
        return false;
    const bool corner = (p.x <= C || p.x >= W - C) && (p.y <= C || p.y >= H - C);
    const bool edge = p.x <= T || p.x >= W - T || p.y <= T || p.y >= H - T;
    return corner || edge;
}

std::optional<Zone> zone(const platform::Point& p, const platform::Size& size) {
    const double W = size.width, H = size.height;
    if (p.x <= C && p.y >= H - C)
        return Zone::topLeft;
    if (p.x >= W - C && p.y >= H - C)
        return Zone::topRight;
    if (p.x <= C && p.y <= C)
        return Zone::bottomLeft;
    if (p.x >= W - C && p.y <= C)
        return Zone::bottomRight;
    if (p.x <= T)
        return Zone::left;
    if (p.x >= W - T)
        return Zone::right;
    if (p.y >= H - T)
        return Zone::top;
    if (p.y <= T)
        return Zone::bottom;
    return std::nullopt;
}

QVector<CursorRect> cursorRects(const platform::Size& size) {
    const double W = size.width, H = size.height;
    if (W <= 2 * C || H <= 2 * C)
        return {};
    return {
        {{0, C, T, H - 2 * C}, Cursor::leftRight},     {{W - T, C, T, H - 2 * C}, Cursor::leftRight},
        {{C, H - T, W - 2 * C, T}, Cursor::upDown},    {{C, 0, W - 2 * C, T}, Cursor::upDown},
        {{0, H - C, C, C}, Cursor::leftRight},         {{W - C, H - C, C, C}, Cursor::leftRight},
        {{0, 0, C, C}, Cursor::leftRight},             {{W - C, 0, C, C}, Cursor::leftRight},
    };
}

platform::Rect resizedFrame(Zone zone, const platform::Rect& start, double dx, double dy) {
    const double x0 = start.minX(), y0 = start.minY(), w0 = start.width(), h0 = start.height();
    const double a = std::min(dx, w0 - minimumWidth);
    const double b = std::min(dy, h0 - minimumHeight);
    const double grownWidth = std::max(w0 + dx, minimumWidth);
    const double grownHeight = std::max(h0 + dy, minimumHeight);
    switch (zone) {
    case Zone::left: return {x0 + a, y0, w0 - a, h0};
    case Zone::right: return {x0, y0, grownWidth, h0};
    case Zone::top: return {x0, y0, w0, grownHeight};
    case Zone::bottom: return {x0, y0 + b, w0, h0 - b};
    case Zone::topLeft: return {x0 + a, y0, w0 - a, grownHeight};
    case Zone::topRight: return {x0, y0, grownWidth, grownHeight};
    case Zone::bottomLeft: return {x0 + a, y0 + b, w0 - a, h0 - b};
    case Zone::bottomRight: return {x0, y0 + b, grownWidth, h0 - b};
    }
    return start;
}

} // namespace ScratchpadResizeSupport
