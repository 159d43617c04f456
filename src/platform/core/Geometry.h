#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <cmath>

namespace platform {

// Points, sizes and rectangles in global screen coordinates with the origin at the bottom-left of
// the main screen and y growing upwards. Pure rules keep this convention; conversion to Qt's
// y-down coordinates happens only at the window-system edge.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Half-open on every side: the bottom and left edges are inside, the top and right are not.
    bool contains(Point p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
    // The window server's mouse-in-rectangle test for an unflipped rectangle: a point on the left or
    // top edge is inside, one on the right or bottom edge is not.
    bool containsMouse(Point p) const {
        return p.x >= minX() && p.x < maxX() && p.y > minY() && p.y <= maxY();
    }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() &&
               o.minY() < maxY();
    }
    Rect insetBy(double dx, double dy) const {
        return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline QString toString(const Rect& r) {
    return QString::asprintf("(%g, %g, %g, %g)", r.minX(), r.minY(), r.width(), r.height());
}

} // namespace platform
