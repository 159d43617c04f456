#pragma once

#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"

#include <QtGui/QColor>

// The images of the main menu-bar icon; areas that show a state in it draw theirs from these. Every image is made on the main thread with its 1x and 2x
// bitmaps rendered at once; only the brand mark is kept, every other call makes a new image.
// A null image stands for "no image".
namespace BlackHoleGlyph {

// The icon canvas, in points.
inline constexpr platform::Size pointSize{26, 20};

// The colour a template icon is drawn in beside the microphone badge when the caller does not
// know the panel's text colour (the status item tells its own): light text, as on a dark panel.
inline const QColor defaultLabelColor{0xf2, 0xf2, 0xf2};

// The brand mark's name as a symbolic icon in the desktop's icon theme (installed with the
// application), for tray hosts that draw symbolic icons in the panel's colours.
inline const QString symbolicIconName = QStringLiteral("quorvelle-tray-symbolic");

// The brand mark from the bundle's "MenuBarIcon" pictures (1x and 2x), as a template image that
// carries the symbolic icon name; null when the bundle has neither. The main bundle's mark is
// decoded once and kept.
platform::Image base();
platform::Image loadBase(const platform::Bundle& bundle);

// The icon at rest: the brand mark, or the fallback when there is none.
platform::Image idleImage();

// The symbol with its ink fitted into a 24 x 16 point box, centred on the canvas and then lowered
// by `drop` points; template. Null when the symbol cannot be made or has no visible pixel.
platform::Image fittedSymbol(const QString& named, double drop);

// The source with every visible pixel painted in `color`, its transparency kept. Not a template,
// so it keeps its colour on light and dark panels.
platform::Image tintedImage(const platform::Image& source, const QColor& color);

// The brand mark in blue while an update waits; the bold fallback without a mark.
platform::Image attentionImage();

// `over` with a red crossed-out microphone 2 points to its right, both centred vertically; a
// template `over` is drawn in `labelColor`. Not a template image. Null when `over` is null or the
// microphone symbol cannot be made.
platform::Image micMutedImage(const platform::Image& over, const QColor& labelColor = defaultLabelColor);

// A filled circle standing in for a missing mark (bold when active); template.
platform::Image fallback(bool active);

} // namespace BlackHoleGlyph
