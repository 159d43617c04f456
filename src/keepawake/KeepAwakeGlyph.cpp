#include "keepawake/KeepAwakeGlyph.h"

#include "app/services/BlackHoleGlyph.h"

namespace KeepAwakeGlyph {

platform::Image activeImage(KeepAwakeActiveIcon style, KeepAwakeIconTint tint) {
    const std::optional<QString> symbol = systemSymbolName(style);
    platform::Image glyph = symbol ? BlackHoleGlyph::fittedSymbol(*symbol, menuBarDrop(style)) : BlackHoleGlyph::base();
    if (glyph.isNull())
        return BlackHoleGlyph::fallback(tint != KeepAwakeIconTint::none);
    const std::optional<QColor> color = tintColor(tint);
    if (!color) {
        glyph.setTemplate(true);
        return glyph;
    }
    return BlackHoleGlyph::tintedImage(glyph, *color);
}

platform::Image image(bool active) {
    if (!active)
        return BlackHoleGlyph::idleImage();
    return activeImage(currentKeepAwakeActiveIcon(), currentKeepAwakeIconTint());
}

} // namespace KeepAwakeGlyph
