#include "app/look/HUDBackdropStyle.h"

#include "app/look/LiquidGlassSupport.h"

#include <algorithm>

namespace HUDBackdropSupport {

double plateOpacity(bool dark) { return dark ? 0.55 : 0.5; }

Layers layers(bool dark, Contrast contrast, double opacity, bool reduceTransparency, bool glassSwitch,
              bool glassSupported) {
    const double plate = contrast == Contrast::high && !reduceTransparency ? plateOpacity(dark) : 0;
    Layers result;
    result.plate = dark ? QColor::fromRgbF(0, 0, 0, float(plate)) : QColor::fromRgbF(1, 1, 1, float(plate));
    result.glass = glassSupported && glassSwitch && !reduceTransparency;
    if (result.glass) {
        result.materialAlpha = 0;
        result.outlineWidth = 0.8;
        result.outline = dark ? QColor::fromRgbF(1, 1, 1, 0.12f) : QColor::fromRgbF(0, 0, 0, 0.08f);
    } else {
        result.materialAlpha = reduceTransparency ? 1.0 : std::clamp(opacity, 0.0, 1.0);
    }
    return result;
}

} // namespace HUDBackdropSupport

HUDBackdropSupport::Layers HUDBackdropStyle::layers() const {
    return HUDBackdropSupport::layers(
        m_dark, m_highContrast ? HUDBackdropSupport::Contrast::high : HUDBackdropSupport::Contrast::standard,
        m_materialOpacity, m_reduceTransparency, m_liquidGlassEnabled, LiquidGlassSupport::isSupported);
}
