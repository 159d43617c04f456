#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"

// The images of the main menu-bar icon.
namespace BlackHoleGlyph {

// The icon canvas, in points.
inline constexpr platform::Size pointSize{26, 20};

// The brand mark from the bundle's "MenuBarIcon" pictures (1x and 2x), as a template image;
// null when the bundle has neither. The main bundle's mark is decoded once and kept.
platform::Image base();
platform::Image loadBase(const platform::Bundle& bundle);

// The icon at rest: the brand mark, or the fallback when there is none.
platform::Image idleImage();

// A filled circle standing in for a missing mark; template.
platform::Image fallback(bool active);

} // namespace BlackHoleGlyph
