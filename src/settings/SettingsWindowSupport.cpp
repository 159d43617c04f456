#include "settings/SettingsWindowSupport.h"

#include <algorithm>

namespace SettingsWindowSupport {

using platform::Rect;
using platform::Size;

namespace {
constexpr double tourGap = 16;
constexpr double panelGap = 28;
constexpr double margin = 20;

// Into `area`; a rectangle larger than the area keeps to its left and top edges.
Rect clampInto(Rect r, const Rect& area) {
    r.origin.x = std::max(area.minX(), std::min(area.maxX() - r.width(), r.minX()));
    r.origin.y = std::min(area.maxY() - r.height(), std::max(area.minY(), r.minY()));
    return r;
}

// Into the visible frame less the margin; here the bottom-left edges win.
Rect clampInsideMargin(Rect r, const Rect& visible) {
    r.origin.x = std::min(visible.maxX() - r.width() - margin, std::max(visible.minX() + margin, r.minX()));
    r.origin.y = std::min(visible.maxY() - r.height() - margin, std::max(visible.minY() + margin, r.minY()));
    return r;
}
} // namespace

bool isValidContentSize(double width, double height) {
    return width >= minContentWidth && height >= minContentHeight;
}

Size initialContentSize(double savedWidth, double savedHeight, double availableHeight) {
    if (isValidContentSize(savedWidth, savedHeight))
        return Size{savedWidth, savedHeight};
    return Size{minContentWidth, std::clamp(availableHeight, minContentHeight, preferredContentHeight)};
}

TourPlacement tourPlacement(Size settingsSize, Size tourSize, const Rect& visibleFrame) {
    const Rect area = visibleFrame.insetBy(margin, margin);
    Rect settings(0, 0, settingsSize.width, settingsSize.height);
    Rect tour(0, 0, tourSize.width, tourSize.height);
    if (area.width() >= settingsSize.width + tourGap + tourSize.width) {
        settings.origin.x = area.midX() - (settingsSize.width + tourGap + tourSize.width) / 2;
        tour.origin.x = settings.maxX() + tourGap;
        settings.origin.y = area.midY() - settingsSize.height / 2;
        tour.origin.y = area.midY() - tourSize.height / 2;
    } else if (area.height() >= settingsSize.height + tourGap + tourSize.height) {
        settings.origin.y = area.midY() - (settingsSize.height + tourGap + tourSize.height) / 2;
        tour.origin.y = settings.maxY() + tourGap;
        settings.origin.x = area.midX() - settingsSize.width / 2;
        tour.origin.x = area.midX() - tourSize.width / 2;
    } else {
        settings.origin = area.origin;
        tour.origin = platform::Point{area.maxX() - tourSize.width, area.maxY() - tourSize.height};
    }
    return TourPlacement{clampInto(settings, area), clampInto(tour, area)};
}

PanelPlacement panelPlacement(const Rect& preferredFrame, const Rect& panelFrame, const Rect& visibleFrame) {
    const double width = preferredFrame.width();
    const double height = preferredFrame.height();
    Rect frame = preferredFrame;
    if (panelFrame.midX() >= visibleFrame.midX() &&
        panelFrame.minX() - panelGap - width >= visibleFrame.minX() + margin) {
        frame.origin.x = std::min(panelFrame.minX() - panelGap - width, preferredFrame.minX());
    } else if (panelFrame.midX() < visibleFrame.midX() &&
               panelFrame.maxX() + panelGap + width <= visibleFrame.maxX() - margin) {
        frame.origin.x = std::max(panelFrame.maxX() + panelGap, preferredFrame.minX());
    } else if (panelFrame.minY() - panelGap - height >= visibleFrame.minY() + margin) {
        frame.origin.y = std::min(panelFrame.minY() - panelGap - height, preferredFrame.minY());
    } else if (panelFrame.maxY() + panelGap + height <= visibleFrame.maxY() - margin &&
               preferredFrame.minY() <= panelFrame.maxY() + panelGap) {
        frame.origin.y = panelFrame.maxY() + panelGap;
    }
    frame = clampInsideMargin(frame, visibleFrame);
    if (frame.intersects(panelFrame))
        return PanelPlacement{clampInsideMargin(preferredFrame, visibleFrame), true};
    return PanelPlacement{frame, false};
}

} // namespace SettingsWindowSupport
