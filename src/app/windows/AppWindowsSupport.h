#pragma once

#include "platform/core/Geometry.h"

#include <optional>

// Where the app windows go, in global y-up coordinates. Pure.
namespace AppWindowsSupport {

// What the settings window's placement looks at.
struct SettingsPlacementRequest {
    platform::Rect current;        // the window's frame now
    platform::Size minimumFrame;   // the frame of the minimum content size
    bool force = false;            // just created: always centred
    // The visible frame of the screen chosen for the window, or of the pointer's screen when none
    // was chosen (hasChosenScreen false).
    platform::Rect visibleFrame;
    bool hasChosenScreen = false;
    bool windowHasScreen = false;
    bool windowOnOtherDisplay = false; // than the chosen screen
    std::optional<platform::Rect> popoverFrame; // while the popover is shown
};

struct SettingsPlacement {
    platform::Rect frame;
    // The window could not be put beside the popover, which must close.
    bool closesPopover = false;
};

// Fits the window to the visible frame less 40, centres it when it was just made, is off that
// screen or elsewhere, moves it beside an open popover it would cover, and keeps a centred window
// 20 inside the visible frame.
SettingsPlacement settingsPlacement(const SettingsPlacementRequest& request);

// An introduction window centred in the visible frame and pushed back inside it; a window larger
// than the frame keeps to its bottom-left corner. On whole points.
platform::Point introOrigin(platform::Size size, const platform::Rect& visibleFrame);

// The smallest rectangle on whole points that holds `r`; empty stays empty at the origin.
platform::Rect integral(const platform::Rect& r);

} // namespace AppWindowsSupport
