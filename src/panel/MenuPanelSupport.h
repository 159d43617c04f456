#pragma once

#include "panel/MetricDetailKind.h"
#include "panel/PanelSectionID.h"

#include <QtCore/QList>
#include <optional>

// The menu panel's layout rules: which section is shown, and how tall the popover is. Pure;
// lengths in points.
namespace MenuPanelSupport {

// The popover: 308 of content between 12 of padding on each side.
inline constexpr double popoverWidth = 332;
inline constexpr double contentWidth = 308;
inline constexpr double padding = 12;
// The height limit when no screen is known, and the least the limit of a screen may be.
inline constexpr double heightLimitWithoutScreen = 736;
inline constexpr double leastHeightLimit = 360;
// What the panel holds besides its scrolling area: padding, header, strip, footer and spacings.
inline constexpr double chromeHeight = 180;
// The room held for the update banner until it has measured itself, and the spacing after it.
inline constexpr double leastBannerHeight = 48;
inline constexpr double bannerSpacing = 12;
inline constexpr double leastScrollHeight = 80;
inline constexpr double leastPopoverHeight = 220;
// In the island: the strip (or metric header), the footer and the two spacings between them.
inline constexpr double embeddedChromeHeight = 96;

// The section shown: the chosen one while it is visible, else the first visible section, else
// keep awake.
PanelSectionID activeSection(PanelSectionID selected, const QList<PanelSectionID>& visible);

// How tall a section's or a page's content is taken to be until it has measured itself.
double estimatedHeight(PanelSectionID section);
double estimatedHeight(MetricDetailKind kind);

// The tallest the popover may be on a screen of that visible height (none: no screen known).
double heightLimit(std::optional<double> visibleFrameHeight);
// The height of everything but the scrolling area; with the banner shown it holds at least
// leastBannerHeight for it.
double chrome(bool bannerShown, double bannerHeight);
// The scrolling area: the measured content (the estimate while nothing is measured) within what
// the limit leaves after the chrome, never below leastScrollHeight.
double scrollHeight(double limit, double chromeHeight, double measured, double estimate);
double popoverHeight(double scrollHeight, double chromeHeight, double limit);
// The scrolling area inside the island's page of that height.
double embeddedScrollHeight(double pageHeight);

} // namespace MenuPanelSupport
