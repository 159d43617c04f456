#include "platform/ui/Screens.h"

namespace platform {

std::optional<Screen> Screens::withMouse() const {
    const Point mouse = mouseLocation();
    for (const Screen& s : screens()) {
        if (s.frame.containsMouse(mouse))
            return s;
    }
    return mainScreen();
}

std::optional<Screen> Screens::withMenuBar() const {
    const QList<Screen> all = screens();
    for (const Screen& s : all) {
        if (s.frame.origin == Point{0, 0})
            return s;
    }
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

Rect Screens::pointerVisibleFrame() const {
    if (auto s = withMouse())
        return s->visibleFrame;
    const QList<Screen> all = screens();
    if (!all.isEmpty())
        return all.first().visibleFrame;
    return Rect(0, 0, 1440, 900);
}

bool Screens::isStillAttached(const Screen& screen) const {
    if (screen.displayID == 0)
        return false;
    return screenWithID(screen.displayID).has_value();
}

std::optional<Screen> Screens::screenWithID(quint32 displayID) const {
    for (const Screen& s : screens()) {
        if (s.displayID == displayID)
            return s;
    }
    return std::nullopt;
}

} // namespace platform
