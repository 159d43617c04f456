#pragma once

#include "platform/core/Geometry.h"

// Sizes and placements of the settings window, in global y-up coordinates. Pure.
namespace SettingsWindowSupport {

inline constexpr double minContentWidth = 772;
inline constexpr double minContentHeight = 528;
inline constexpr double preferredContentHeight = 838;

// At least the minimum content size in both dimensions: only such a size is stored.
bool isValidContentSize(double width, double height);
// The saved size when it is valid; otherwise the minimum width and the available height held
// between the minimum and the preferred height.
platform::Size initialContentSize(double savedWidth, double savedHeight, double availableHeight);

struct TourPlacement {
    platform::Rect settings;
    platform::Rect tour;
};
// The settings window and an introduction side by side (settings left, 16 apart), else stacked
// (the introduction above), else the introduction in the top-right corner; centred together in
// the visible frame less 20 on every side, and each kept inside it.
TourPlacement tourPlacement(platform::Size settingsSize, platform::Size tourSize, const platform::Rect& visibleFrame);

struct PanelPlacement {
    platform::Rect frame;
    // No side had room: the frame still covers the panel, which must close.
    bool closesPanel = false;
};
// Moves the settings window 28 beside the open menu panel (left, right, below or above), 20 inside
// the visible frame.
PanelPlacement panelPlacement(const platform::Rect& preferredFrame, const platform::Rect& panelFrame,
                              const platform::Rect& visibleFrame);

} // namespace SettingsWindowSupport
