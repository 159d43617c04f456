#include "app/statusitem/StatusItemAnchorSupport.h"

#include "platform/ui/Screens.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace StatusItemAnchorSupport {

std::optional<double> anchorDriftX(double clickX, double reportedMidX, double buttonWidth) {
    const double d = clickX - reportedMidX;
    if (std::abs(d) > buttonWidth / 2 + clickDriftSlack)
        return d;
    return std::nullopt;
}

bool isTrustworthyStatusFrame(const Rect& frame, const QList<Rect>& screenFrames, double band) {
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return false;
    const double centreY = frame.midY();
    return std::any_of(screenFrames.begin(), screenFrames.end(), [&](const Rect& screen) {
        return screen.intersects(frame) && centreY >= screen.maxY() - band && centreY <= screen.maxY();
    });
}

QList<Rect> screenFrames(const platform::Screens& screens) {
    QList<Rect> frames;
    for (const platform::Screen& s : screens.screens())
        frames.append(s.frame);
    return frames;
}

bool isTrustworthyStatusFrame(const Rect& frame, const platform::Screens& screens, double band) {
    return isTrustworthyStatusFrame(frame, screenFrames(screens), band);
}

bool isSettlingStatusFrame(const std::optional<Rect>& frame) { return !frame || !(frame->height() > 0); }

bool shouldReopenPanel(bool closedByApp, const std::optional<Rect>& lastFrame, std::optional<int> panelWindowNumber,
                       const std::optional<platform::WindowEvent>& event, double secondsSinceLastReopen,
                       double uptime) {
    using T = platform::WindowEvent::Type;
    if (closedByApp)
        return false;
    if (!(secondsSinceLastReopen > panelReopenCooldown))
        return false;
    if (!lastFrame || !panelWindowNumber || !event || *panelWindowNumber < 1)
        return false;
    if (event->windowNumber != *panelWindowNumber)
        return false;
    if (event->type != T::LeftMouseDown && event->type != T::LeftMouseUp && event->type != T::RightMouseDown &&
        event->type != T::RightMouseUp)
        return false;
    const double age = uptime - event->timestamp;
    if (age < 0 || age > reopenEventMaxAge)
        return false;
    return Rect(0, 0, lastFrame->width(), lastFrame->height()).contains(event->locationInWindow);
}

Rect pinnedPanelFrame(platform::Size size, double anchorMidX, double anchorTop, const Rect& visibleFrame,
                      double margin) {
    const double half = size.width / 2;
    const double lowestCentre = visibleFrame.minX() + half + margin;
    const double highestCentre = visibleFrame.maxX() - half - margin;
    const double centreX = lowestCentre > highestCentre ? visibleFrame.midX()
                                                        : std::min(std::max(anchorMidX, lowestCentre), highestCentre);
    const double lowestTop = visibleFrame.minY() + size.height + margin;
    const double top = lowestTop > visibleFrame.maxY() ? visibleFrame.maxY()
                                                       : std::min(std::max(anchorTop, lowestTop), visibleFrame.maxY());
    // std::round takes halves away from zero.
    return Rect(std::round(centreX - half), std::round(top - size.height), size.width, size.height);
}

} // namespace StatusItemAnchorSupport
