#pragma once

#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "platform/core/Bundle.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Image.h"

#include <QtGui/QColor>

// The images of the main menu-bar icon. Every image is made on the main thread with its 1x and 2x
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

// At rest the idle icon; active, the keep-awake icon in the stored style and tint.
platform::Image image(bool active);

// The keep-awake icon: the style's glyph fitted into the canvas, tinted, or a template image for
// tint `none`. When the style's glyph cannot be made, the untinted fallback (bold unless the tint
// is `none`).
platform::Image activeImage(KeepAwakeActiveIcon style, KeepAwakeIconTint tint);

// The brand mark in blue while an update waits; the bold fallback without a mark.
platform::Image attentionImage();

// `over` with a red crossed-out microphone 2 points to its right, both centred vertically; a
// template `over` is drawn in `labelColor`. Not a template image. Null when `over` is null or the
// microphone symbol cannot be made.
platform::Image micMutedImage(const platform::Image& over, const QColor& labelColor = defaultLabelColor);

// A filled circle standing in for a missing mark (bold when active); template.
platform::Image fallback(bool active);

} // namespace BlackHoleGlyph
