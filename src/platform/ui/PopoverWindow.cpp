#include "platform/ui/PopoverWindow.h"

#include "platform/ui/Screens.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect PopoverWindow::placedFrame(Size size, const Rect& positioningRect, const Screens& screens) {
    const QList<Screen> all = screens.screens();
    const Point centre{positioningRect.midX(), positioningRect.midY()};
    std::optional<Screen> home;
    for (const Screen& s : all) {
        if (s.frame.containsMouse(centre)) {
            home = s;
            break;
        }
    }
    if (!home) {
        for (const Screen& s : all) {
            if (s.frame.intersects(positioningRect)) {
                home = s;
                break;
            }
        }
    }
    if (!home)
        home = screens.withMenuBar();

    double x = positioningRect.midX() - size.width / 2;
    double y = positioningRect.minY() - size.height;
    if (home) {
        const Rect visible = home->visibleFrame;
        if (size.width + 2 * edgeMargin <= visible.width())
            x = std::clamp(x, visible.minX() + edgeMargin, visible.maxX() - size.width - edgeMargin);
        else if (size.width <= visible.width())
            x = std::clamp(x, visible.minX(), visible.maxX() - size.width);
        y = std::min(positioningRect.minY(), visible.maxY()) - size.height;
        // A tray at the bottom of the screen: open upwards when only that fits.
        if (y < visible.minY() && positioningRect.maxY() + size.height <= visible.maxY())
            y = positioningRect.maxY();
    }
    return Rect(std::round(x), std::round(y), size.width, size.height);
}

} // namespace platform
