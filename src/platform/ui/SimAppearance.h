#pragma once

#include "platform/ui/Appearance.h"

namespace platform {

// Look settings that a test or demo sets; light, no contrast or transparency setting at first.
class SimAppearance final : public Appearance {
    Q_OBJECT
public:
    using Appearance::Appearance;

    ColorScheme colorScheme() const override { return m_scheme; }
    bool increaseContrast() const override { return m_increaseContrast; }
    bool reduceTransparency() const override { return m_reduceTransparency; }

    void setColorScheme(ColorScheme scheme);
    void setIncreaseContrast(bool on);
    void setReduceTransparency(bool on);

private:
    ColorScheme m_scheme = ColorScheme::light;
    bool m_increaseContrast = false;
    bool m_reduceTransparency = false;
};

} // namespace platform
