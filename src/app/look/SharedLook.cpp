#include "app/look/SharedLook.h"

using platform::ColorScheme;

namespace {

bool isDark(ColorScheme scheme) { return scheme == ColorScheme::dark; }

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

QColor fraction(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, float(alpha)); }
QColor black(double alpha) { return QColor::fromRgbF(0, 0, 0, float(alpha)); }
QColor grey(double level) { return fraction(level, level, level); }

} // namespace

namespace SystemColor {

QColor accent(ColorScheme s) { return isDark(s) ? rgb(10, 132, 255) : rgb(0, 122, 255); }
QColor green(ColorScheme s) { return isDark(s) ? rgb(48, 209, 88) : rgb(52, 199, 89); }
QColor cyan(ColorScheme s) { return isDark(s) ? rgb(100, 210, 255) : rgb(50, 173, 230); }
QColor mint(ColorScheme s) { return isDark(s) ? rgb(99, 230, 226) : rgb(0, 199, 190); }
QColor yellow(ColorScheme s) { return isDark(s) ? rgb(255, 214, 10) : rgb(255, 204, 0); }
QColor red(ColorScheme s) { return isDark(s) ? rgb(255, 69, 58) : rgb(255, 59, 48); }
QColor orange(ColorScheme s) { return isDark(s) ? rgb(255, 159, 10) : rgb(255, 149, 0); }
QColor pink(ColorScheme s) { return isDark(s) ? rgb(255, 55, 95) : rgb(255, 45, 85); }

QColor primaryLabel(ColorScheme s) { return isDark(s) ? white(0.88) : black(0.86); }
QColor secondaryLabel(ColorScheme s) { return isDark(s) ? white(0.55) : black(0.5); }

QColor regularMaterial(ColorScheme s) {
    return isDark(s) ? QColor(40, 40, 42, 240) : QColor(246, 246, 246, 240);
}

QColor hudMaterial(ColorScheme s) { return isDark(s) ? QColor(26, 26, 28, 222) : QColor(236, 236, 236, 222); }

QPalette palette(ColorScheme s) {
    const bool dark = isDark(s);
    const QColor window = dark ? rgb(43, 43, 45) : rgb(236, 236, 236);
    const QColor base = dark ? rgb(30, 30, 32) : rgb(255, 255, 255);
    const QColor button = dark ? rgb(78, 78, 82) : rgb(252, 252, 252);
    const QColor text = dark ? rgb(235, 235, 235) : rgb(30, 30, 30);
    const QColor dim = dark ? rgb(150, 150, 150) : rgb(128, 128, 128);
    QPalette p(button, window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, dark ? rgb(38, 38, 40) : rgb(244, 244, 244));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, dark ? rgb(255, 255, 255) : rgb(0, 0, 0));
    p.setColor(QPalette::Light, dark ? rgb(100, 100, 104) : rgb(255, 255, 255));
    p.setColor(QPalette::Midlight, dark ? rgb(90, 90, 94) : rgb(230, 230, 230));
    p.setColor(QPalette::Mid, dark ? rgb(64, 64, 68) : rgb(200, 200, 200));
    p.setColor(QPalette::Dark, dark ? rgb(20, 20, 22) : rgb(160, 160, 160));
    p.setColor(QPalette::Shadow, rgb(0, 0, 0));
    p.setColor(QPalette::Highlight, accent(s));
    p.setColor(QPalette::HighlightedText, rgb(255, 255, 255));
    p.setColor(QPalette::Link, accent(s));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, dim);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dim);
    return p;
}

} // namespace SystemColor

namespace Theme {

std::array<QColor, 3> spaceGradient() {
    static const std::array<QColor, 3> stops{grey(0.10), grey(0.04), QColor(0, 0, 0)};
    return stops;
}

} // namespace Theme

namespace PanelMetricColor {

QColor green(ColorScheme s) { return isDark(s) ? SystemColor::green(s) : fraction(0, 0.44, 0.18); }
QColor cyan(ColorScheme s) { return isDark(s) ? SystemColor::cyan(s) : fraction(0, 0.43, 0.54); }
QColor mint(ColorScheme s) { return isDark(s) ? SystemColor::mint(s) : fraction(0, 0.44, 0.40); }
QColor yellow(ColorScheme s) { return isDark(s) ? SystemColor::yellow(s) : fraction(0.56, 0.36, 0); }
QColor red(ColorScheme s) { return isDark(s) ? SystemColor::red(s) : fraction(0.68, 0.08, 0.10); }
QColor orange(ColorScheme s) { return isDark(s) ? SystemColor::orange(s) : fraction(0.68, 0.30, 0); }
QColor pink(ColorScheme s) { return isDark(s) ? SystemColor::pink(s) : fraction(0.68, 0.06, 0.34); }

} // namespace PanelMetricColor

namespace PanelSurface {

QColor baseFill(ColorScheme s) { return isDark(s) ? black(0.42) : white(0.68); }
QColor cardFill(ColorScheme s) { return isDark(s) ? white(0.075) : white(0.38); }
QColor controlFill(ColorScheme s) { return isDark(s) ? white(0.085) : black(0.055); }

QColor border(ColorScheme s, bool increaseContrast) {
    if (isDark(s))
        return white(increaseContrast ? 0.28 : 0.11);
    return black(increaseContrast ? 0.24 : 0.09);
}

QColor raisedFill(ColorScheme s) { return isDark(s) ? white(0.14) : white(0.88); }

QColor raisedBorder(ColorScheme s, bool increaseContrast) {
    if (isDark(s))
        return white(increaseContrast ? 0.32 : 0.16);
    return black(increaseContrast ? 0.22 : 0.07);
}

QColor raisedShadow(ColorScheme s) { return black(isDark(s) ? 0.38 : 0.14); }

VerticalGradient rimHighlight(ColorScheme s) {
    if (isDark(s))
        return {white(0.30), white(0.04)};
    return {white(0.95), white(0.12)};
}

} // namespace PanelSurface
