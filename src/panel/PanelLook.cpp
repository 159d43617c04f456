#include "panel/PanelLook.h"

#include "app/look/AppAppearanceController.h"
#include "app/look/SharedLook.h"

PanelLook::PanelLook(QObject* parent) : QObject(parent), m_controller(&AppAppearanceController::shared()) {
    connect(m_controller, &AppAppearanceController::colorSchemeChanged, this, &PanelLook::changed);
}

bool PanelLook::dark() const { return m_controller && m_controller->isDark(); }

namespace {
platform::ColorScheme schemeOf(bool dark) { return dark ? platform::ColorScheme::dark : platform::ColorScheme::light; }

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}
} // namespace

QColor PanelLook::orange() const { return SystemColor::orange(schemeOf(dark())); }

QColor PanelLook::green() const { return SystemColor::green(schemeOf(dark())); }

QColor PanelLook::tertiary() const {
    return dark() ? QColor::fromRgbF(1, 1, 1, 0.25f) : QColor::fromRgbF(0, 0, 0, 0.26f);
}

QColor PanelLook::activeFill() const { return withAlpha(SystemColor::accent(schemeOf(dark())), dark() ? 0.2 : 0.13); }

QColor PanelLook::toneColor(PanelRowSupport::Tone tone, bool dark) {
    using PanelRowSupport::Tone;
    const platform::ColorScheme scheme = schemeOf(dark);
    switch (tone) {
    case Tone::primary:
        return SystemColor::primaryLabel(scheme);
    case Tone::secondary:
        return SystemColor::secondaryLabel(scheme);
    case Tone::dimmedSecondary:
        return withAlpha(SystemColor::secondaryLabel(scheme), 0.55);
    case Tone::accent:
        return SystemColor::accent(scheme);
    case Tone::orange:
        return SystemColor::orange(scheme);
    }
    return SystemColor::secondaryLabel(scheme);
}
