#include "app/statusitem/PopoverAnchorSupport.h"

#include "app/statusitem/StatusItemAnchorSupport.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Screen;

namespace PopoverAnchorSupport {

bool isFreshClickAge(double age) { return age >= 0 && age <= clickFreshness; }

std::optional<Screen> statusScreen(const std::optional<Point>& freshClick, const std::optional<Rect>& buttonFrame,
                                   const QList<Screen>& screens, const std::optional<Screen>& menuBarScreen) {
    if (freshClick) {
        for (const Screen& s : screens) {
            if (s.frame.containsMouse(*freshClick))
                return s;
        }
    }
    if (buttonFrame) {
        for (const Screen& s : screens) {
            if (s.frame.intersects(*buttonFrame))
                return s;
        }
    }
    return menuBarScreen;
}

std::optional<double> correctedMidX(const std::optional<Point>& freshClick, const std::optional<Rect>& buttonFrame) {
    if (!freshClick || !buttonFrame)
        return std::nullopt;
    if (StatusItemAnchorSupport::anchorDriftX(freshClick->x, buttonFrame->midX(), buttonFrame->width()))
        return freshClick->x;
    return std::nullopt;
}

AnchorResolution resolvePanelAnchor(const AnchorInputs& in) {
    AnchorResolution result;
    PanelAnchor& a = result.anchor;
    a.screen = in.screen;

    const QList<Rect> screenFrame = in.screen ? QList<Rect>{in.screen->frame} : QList<Rect>{};
    if (in.buttonFrame && StatusItemAnchorSupport::isTrustworthyStatusFrame(*in.buttonFrame, screenFrame)) {
        if (auto corrected = correctedMidX(in.freshClick, in.buttonFrame)) {
            a.midX = a.tipX = *corrected;
            a.overridesSoundFrame = true;
        } else {
            a.midX = in.windowFrame.midX();
            a.tipX = in.buttonFrame->midX();
        }
        a.top = in.windowFrame.maxY();
        a.trusted = true;
        return result;
    }
    if (in.freshClick && in.screen && in.screen->frame.containsMouse(*in.freshClick)) {
        a.midX = a.tipX = in.freshClick->x;
        a.top = in.screen->visibleFrame.maxY();
        a.trusted = a.overridesSoundFrame = true;
        return result;
    }
    if (in.lastGood && in.lastGoodStillAttached && in.screen && in.lastGood->screen &&
        in.lastGood->screen->displayID == in.screen->displayID) {
        a.midX = in.lastGood->midX;
        a.tipX = in.lastGood->tipX;
        a.top = in.lastGood->top;
        a.trusted = a.overridesSoundFrame = true;
        return result;
    }
    const Rect visible = in.screen ? in.screen->visibleFrame : in.windowFrame;
    a.midX = a.tipX = visible.maxX();
    a.top = visible.maxY();
    a.overridesSoundFrame = true;
    result.forgetLastGood = true;
    return result;
}

bool windowNeedsMove(const Rect& windowFrame, const Rect& target) {
    return std::abs(windowFrame.midX() - target.midX()) > windowMoveTolerance ||
           std::abs(windowFrame.maxY() - target.maxY()) > windowMoveTolerance;
}

Rect positioningRect(double tipX, const Rect& visibleFrame, const Rect& pinnedFrame) {
    const double x = std::min(visibleFrame.maxX(), std::max(visibleFrame.minX(), tipX)) - arrowInset;
    return Rect(x, pinnedFrame.maxY(), 1, 1);
}

bool positioningRectNeedsMove(const Rect& current, const Rect& target) {
    return std::abs(current.minX() - target.minX()) > positioningTolerance ||
           std::abs(current.minY() - target.minY()) > positioningTolerance;
}

} // namespace PopoverAnchorSupport
