#pragma once

#include "platform/core/Geometry.h"
#include "platform/ui/PopoverWindow.h"

#include <QtCore/QList>
#include <optional>

namespace platform {
class Screens;
}

// Which status-item frames can be trusted as a place in the menu bar, when the click position
// replaces the position a status item reports, where a pinned panel goes, and when a panel that
// closed by itself opens again. All geometry is global, y up.
namespace StatusItemAnchorSupport {

inline constexpr double clickDriftSlack = 24;
inline constexpr double menuBarBand = 48;
inline constexpr double panelEdgeMargin = 8;
inline constexpr double panelReopenCooldown = 1;
// How old the event behind a re-open may be.
inline constexpr double reopenEventMaxAge = 0.25;

// The signed distance from the reported middle to the click, when the click lies more than half
// the button width plus the slack away from it.
std::optional<double> anchorDriftX(double clickX, double reportedMidX, double buttonWidth);

// The frame has a size, overlaps a screen, and its vertical centre lies within `band` below that
// screen's top edge (both ends included).
bool isTrustworthyStatusFrame(const platform::Rect& frame, const QList<platform::Rect>& screenFrames,
                              double band = menuBarBand);
// The same against the frames of all current screens.
bool isTrustworthyStatusFrame(const platform::Rect& frame, const platform::Screens& screens,
                              double band = menuBarBand);
QList<platform::Rect> screenFrames(const platform::Screens& screens);

// No frame yet, or one without height.
bool isSettlingStatusFrame(const std::optional<platform::Rect>& frame);

// Whether a panel the app did not close should open again: not within the cool-down, and only
// for a fresh mouse click inside the panel's own window.
bool shouldReopenPanel(bool closedByApp, const std::optional<platform::Rect>& lastFrame,
                       std::optional<int> panelWindowNumber, const std::optional<platform::WindowEvent>& event,
                       double secondsSinceLastReopen, double uptime);

// A frame of `size` centred on anchorMidX and hanging from anchorTop, kept `margin` inside the
// sides and bottom of the visible frame (the top gets none), on whole points.
platform::Rect pinnedPanelFrame(platform::Size size, double anchorMidX, double anchorTop,
                                const platform::Rect& visibleFrame, double margin = panelEdgeMargin);

} // namespace StatusItemAnchorSupport
