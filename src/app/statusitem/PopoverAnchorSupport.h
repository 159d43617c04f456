#pragma once

#include "app/statusitem/PanelAnchor.h"
#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <optional>

// The popover's anchor rules: which screen a status item is on, when a click corrects the
// position it reports, which anchor the popover hangs from, and when the window or its
// positioning rectangle must move. Global coordinates, y up.
namespace PopoverAnchorSupport {

// A status-item click counts for this long.
inline constexpr double clickFreshness = 0.5;
// The window is moved only when it is further off than this in its middle or its top edge.
inline constexpr double windowMoveTolerance = 2;
// The positioning rectangle is moved only when it is further off than this.
inline constexpr double positioningTolerance = 0.5;
// The arrow point sits this far left of the clamped tip position.
inline constexpr double arrowInset = 0.5;

bool isFreshClickAge(double age);

// The screen of a status item: under a fresh click, else the first one its frame overlaps, else
// the menu-bar screen.
std::optional<platform::Screen> statusScreen(const std::optional<platform::Point>& freshClick,
                                             const std::optional<platform::Rect>& buttonFrame,
                                             const QList<platform::Screen>& screens,
                                             const std::optional<platform::Screen>& menuBarScreen);

// The click's x when a fresh click lies well away from the middle the item reports.
std::optional<double> correctedMidX(const std::optional<platform::Point>& freshClick,
                                    const std::optional<platform::Rect>& buttonFrame);

struct AnchorInputs {
    std::optional<platform::Screen> screen; // from statusScreen()
    std::optional<platform::Rect> buttonFrame;
    std::optional<platform::Point> freshClick;
    platform::Rect windowFrame; // the popover window as the system placed it
    std::optional<PanelAnchor> lastGood;
    bool lastGoodStillAttached = false;
};

struct AnchorResolution {
    PanelAnchor anchor; // without its button
    bool forgetLastGood = false;
};

// First match: a trustworthy status frame (with the click's correction), a fresh click on the
// screen, a remembered good anchor of the same display, else the right end of the visible frame.
AnchorResolution resolvePanelAnchor(const AnchorInputs& in);

bool windowNeedsMove(const platform::Rect& windowFrame, const platform::Rect& target);

// The 1 x 1 rectangle the popover hangs from once its positioning is taken over: under the
// clamped tip, at the top of the pinned frame.
platform::Rect positioningRect(double tipX, const platform::Rect& visibleFrame, const platform::Rect& pinnedFrame);

bool positioningRectNeedsMove(const platform::Rect& current, const platform::Rect& target);

} // namespace PopoverAnchorSupport
