#pragma once

#include "platform/ui/Appearance.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <array>

// The visual vocabulary that panels, cards and marks share. Every colour is sRGB and depends
// only on the colour scheme (and, where said, on the desktop's contrast setting).

// This platform's stand-ins for the system colours the look refers to.
namespace SystemColor {

QColor accent(platform::ColorScheme scheme);
QColor green(platform::ColorScheme scheme);
QColor cyan(platform::ColorScheme scheme);
QColor mint(platform::ColorScheme scheme);
QColor yellow(platform::ColorScheme scheme);
QColor red(platform::ColorScheme scheme);
QColor orange(platform::ColorScheme scheme);
QColor pink(platform::ColorScheme scheme);
// Text colours: the primary label and the secondary (dimmer) one.
QColor primaryLabel(platform::ColorScheme scheme);
QColor secondaryLabel(platform::ColorScheme scheme);
// The translucent fills standing in for the system's materials (there is no blur here): the
// regular material of toasts and panels, and the darker one of HUD windows.
QColor regularMaterial(platform::ColorScheme scheme);
QColor hudMaterial(platform::ColorScheme scheme);
// The palette of the scheme, for controls and menus.
QPalette palette(platform::ColorScheme scheme);

} // namespace SystemColor

namespace Theme {

// The brand gradient, from the top-leading to the bottom-trailing corner through these evenly
// spaced colours.
std::array<QColor, 3> spaceGradient();

} // namespace Theme

// Accent colours of metrics: darker fixed colours that stay readable in the light scheme, the
// system colours otherwise.
namespace PanelMetricColor {

QColor green(platform::ColorScheme scheme);
QColor cyan(platform::ColorScheme scheme);
QColor mint(platform::ColorScheme scheme);
QColor yellow(platform::ColorScheme scheme);
QColor red(platform::ColorScheme scheme);
QColor orange(platform::ColorScheme scheme);
QColor pink(platform::ColorScheme scheme);

} // namespace PanelMetricColor

// Fills, borders and shadows of panel surfaces.
namespace PanelSurface {

struct VerticalGradient {
    QColor top;
    QColor bottom;
    friend bool operator==(const VerticalGradient&, const VerticalGradient&) = default;
};

QColor baseFill(platform::ColorScheme scheme);
QColor cardFill(platform::ColorScheme scheme);
QColor controlFill(platform::ColorScheme scheme);
QColor border(platform::ColorScheme scheme, bool increaseContrast);
QColor raisedFill(platform::ColorScheme scheme);
QColor raisedBorder(platform::ColorScheme scheme, bool increaseContrast);
QColor raisedShadow(platform::ColorScheme scheme);
VerticalGradient rimHighlight(platform::ColorScheme scheme);

} // namespace PanelSurface
