#pragma once

#include "platform/ui/Appearance.h"

namespace platform {

// Look settings that a test or demo sets; light, no contrast or transparency setting at first. The
// application may switch its scheme unless told otherwise.
class SimAppearance final : public Appearance {
    Q_OBJECT
public:
    using Appearance::Appearance;

    ColorScheme colorScheme() const override { return m_scheme; }
    bool increaseContrast() const override { return m_increaseContrast; }
    bool reduceTransparency() const override { return m_reduceTransparency; }
    bool canRequestColorScheme() const override { return m_switchable; }
    bool requestColorScheme(ColorScheme scheme) override;

    void setColorScheme(ColorScheme scheme);
    void setIncreaseContrast(bool on);
    void setReduceTransparency(bool on);
    // A desktop whose scheme this application cannot switch.
    void setSwitchable(bool switchable) { m_switchable = switchable; }

private:
    ColorScheme m_scheme = ColorScheme::light;
    bool m_increaseContrast = false;
    bool m_reduceTransparency = false;
    bool m_switchable = true;
};

} // namespace platform
