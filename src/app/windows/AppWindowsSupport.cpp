#include "app/windows/AppWindowsSupport.h"

#include "settings/SettingsWindowSupport.h"

#include <algorithm>
#include <cmath>

namespace AppWindowsSupport {

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {
constexpr double screenAllowance = 40;
constexpr double centredMargin = 20;
} // namespace

SettingsPlacement settingsPlacement(const SettingsPlacementRequest& request) {
    const Rect& visible = request.visibleFrame;
    const Rect& current = request.current;
    bool recentre = request.force || !current.intersects(visible);
    if (request.hasChosenScreen)
        recentre = recentre || !request.windowHasScreen || request.windowOnOtherDisplay;

    const double width = std::min(std::max(visible.width() - screenAllowance, 1.0),
                                  std::max(request.minimumFrame.width, current.width()));
    const double height = std::min(std::max(visible.height() - screenAllowance, 1.0),
                                   std::max(request.minimumFrame.height, current.height()));
    Rect frame(current.minX(), current.minY(), width, height);
    if (recentre)
        frame.origin = Point{visible.midX() - width / 2, visible.midY() - height / 2};

    SettingsPlacement placement;
    if (request.popoverFrame && request.popoverFrame->intersects(visible) && frame.intersects(*request.popoverFrame)) {
        const auto beside = SettingsWindowSupport::panelPlacement(frame, *request.popoverFrame, visible);
        frame = beside.frame;
        placement.closesPopover = beside.closesPanel;
    } else if (recentre) {
        frame.origin.x =
            std::min(visible.maxX() - width - centredMargin, std::max(visible.minX() + centredMargin, frame.minX()));
        frame.origin.y =
            std::min(visible.maxY() - height - centredMargin, std::max(visible.minY() + centredMargin, frame.minY()));
    }
    placement.frame = integral(frame);
    return placement;
}

Point introOrigin(Size size, const Rect& visible) {
    const double x = std::min(std::max(visible.minX(), visible.midX() - size.width / 2),
                              std::max(visible.minX(), visible.maxX() - size.width));
    const double y = std::min(std::max(visible.minY(), visible.midY() - size.height / 2),
                              std::max(visible.minY(), visible.maxY() - size.height));
    return Point{std::round(x), std::round(y)};
}

Rect integral(const Rect& r) {
    if (r.isEmpty())
        return Rect();
    const double x0 = std::floor(r.minX());
    const double y0 = std::floor(r.minY());
    return Rect(x0, y0, std::ceil(r.maxX()) - x0, std::ceil(r.maxY()) - y0);
}

} // namespace AppWindowsSupport
