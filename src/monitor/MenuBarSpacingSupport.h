#pragma once

namespace platform {
class UserDefaults;
}

// When the main menu-bar icon, the main status item and a separate metric item are hidden or kept.
namespace MenuBarSpacingSupport {

// A separate metric item is removed after this many consecutive empty renders.
inline constexpr int emptyMetricRendersBeforeRemoval = 5;

// The icon hides beside shared metric readings: the option is on, metrics share the main item and
// are shown, the title is not empty, and nothing forces the icon.
bool shouldHideStatusIcon(bool optionEnabled, bool separateMetrics, bool metricsShown, int renderedTitleLength,
                          bool mustShowForSignal);
// The whole main item hides while separate metric items show text and its own title is empty.
bool shouldHideMainStatusItem(bool optionEnabled, bool separateMetrics, int metricItemsShown, int renderedTitleLength,
                              bool mustShowForSignal);
// The island takes the icon's place ("notchHidesMenuBarIcon", island on, not hidden for full screen).
bool islandHidesStatusIcon(const platform::UserDefaults& defaults, bool hiddenInFullscreen);
bool keepsMetricStatusItem(bool hasRenderedTitle, bool itemExists, int consecutiveEmptyRenders);

} // namespace MenuBarSpacingSupport
