#pragma once

#include "keepawake/KeepAwakeActiveIcon.h"
#include "keepawake/KeepAwakeIconTint.h"
#include "platform/ui/Image.h"

// The menu-bar icon while keep awake runs, drawn on the application's mark.
namespace KeepAwakeGlyph {

// The style's glyph fitted into the icon canvas, tinted, or a template image for tint `none`. When
// the style's glyph cannot be made, the untinted fallback (bold unless the tint is `none`).
platform::Image activeImage(KeepAwakeActiveIcon style, KeepAwakeIconTint tint);

// At rest the idle icon; active, the icon in the stored style and tint.
platform::Image image(bool active);

} // namespace KeepAwakeGlyph
