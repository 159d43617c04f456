#include "app/look/HUDBackdropStyle.h"
#include "app/look/LiquidGlassSupport.h"
#include "app/look/SharedLook.h"

#include <gtest/gtest.h>
#include <ostream>

using platform::ColorScheme;

void PrintTo(const QColor& c, std::ostream* out) {
    *out << "rgba(" << c.redF() << ", " << c.greenF() << ", " << c.blueF() << ", " << c.alphaF() << ")";
}

namespace {

// sRGB colours compared to 8-bit precision, as they are drawn.
bool same(const QColor& a, const QColor& b) {
    return std::abs(a.redF() - b.redF()) < 0.004 && std::abs(a.greenF() - b.greenF()) < 0.004 &&
           std::abs(a.blueF() - b.blueF()) < 0.004 && std::abs(a.alphaF() - b.alphaF()) < 0.004;
}

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }
QColor white(double a) { return QColor::fromRgbF(1, 1, 1, float(a)); }
QColor black(double a) { return QColor::fromRgbF(0, 0, 0, float(a)); }

} // namespace

TEST(SharedLook, MetricColoursAreDarkerFixedColoursInLightAndTheSystemsOtherwise) {
    const ColorScheme light = ColorScheme::light, dark = ColorScheme::dark;
    const struct {
        QColor (*metric)(ColorScheme);
        QColor (*system)(ColorScheme);
        QColor lightColour;
    } cases[] = {
        {PanelMetricColor::green, SystemColor::green, rgb(0, 0.44, 0.18)},
        {PanelMetricColor::cyan, SystemColor::cyan, rgb(0, 0.43, 0.54)},
        {PanelMetricColor::mint, SystemColor::mint, rgb(0, 0.44, 0.40)},
        {PanelMetricColor::yellow, SystemColor::yellow, rgb(0.56, 0.36, 0)},
        {PanelMetricColor::red, SystemColor::red, rgb(0.68, 0.08, 0.10)},
        {PanelMetricColor::orange, SystemColor::orange, rgb(0.68, 0.30, 0)},
        {PanelMetricColor::pink, SystemColor::pink, rgb(0.68, 0.06, 0.34)},
    };
    for (const auto& c : cases) {
        EXPECT_PRED2(same, c.metric(light), c.lightColour);
        EXPECT_EQ(c.metric(dark), c.system(dark));
    }
}

TEST(SharedLook, PanelSurfacesFollowTheSchemeAndTheContrastSetting) {
    const ColorScheme light = ColorScheme::light, dark = ColorScheme::dark;
    const struct {
        const char* name;
        QColor actual;
        QColor expected;
    } cases[] = {
        {"base light", PanelSurface::baseFill(light), white(0.68)},
        {"base dark", PanelSurface::baseFill(dark), black(0.42)},
        {"card light", PanelSurface::cardFill(light), white(0.38)},
        {"card dark", PanelSurface::cardFill(dark), white(0.075)},
        {"control light", PanelSurface::controlFill(light), black(0.055)},
        {"control dark", PanelSurface::controlFill(dark), white(0.085)},
        {"border light", PanelSurface::border(light, false), black(0.09)},
        {"border light, contrast", PanelSurface::border(light, true), black(0.24)},
        {"border dark", PanelSurface::border(dark, false), white(0.11)},
        {"border dark, contrast", PanelSurface::border(dark, true), white(0.28)},
        {"raised light", PanelSurface::raisedFill(light), white(0.88)},
        {"raised dark", PanelSurface::raisedFill(dark), white(0.14)},
        {"raised border light, contrast", PanelSurface::raisedBorder(light, true), black(0.22)},
        {"raised border dark", PanelSurface::raisedBorder(dark, false), white(0.16)},
        {"raised border dark, contrast", PanelSurface::raisedBorder(dark, true), white(0.32)},
        {"raised shadow light", PanelSurface::raisedShadow(light), black(0.14)},
        {"raised shadow dark", PanelSurface::raisedShadow(dark), black(0.38)},
        {"rim light top", PanelSurface::rimHighlight(light).top, white(0.95)},
        {"rim light bottom", PanelSurface::rimHighlight(light).bottom, white(0.12)},
        {"rim dark top", PanelSurface::rimHighlight(dark).top, white(0.30)},
        {"rim dark bottom", PanelSurface::rimHighlight(dark).bottom, white(0.04)},
        {"gradient start", Theme::spaceGradient()[0], rgb(0.10, 0.10, 0.10)},
        {"gradient middle", Theme::spaceGradient()[1], rgb(0.04, 0.04, 0.04)},
        {"gradient end", Theme::spaceGradient()[2], rgb(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_PRED2(same, c.actual, c.expected) << c.name;
}

TEST(HUDBackdrop, LayersFollowTheContrastTransparencyAndGlassRules) {
    using HUDBackdropSupport::Contrast;
    using HUDBackdropSupport::layers;
    EXPECT_EQ(HUDBackdropSupport::plateOpacity(true), 0.55);
    EXPECT_EQ(HUDBackdropSupport::plateOpacity(false), 0.5);
    const struct {
        const char* name;
        HUDBackdropSupport::Layers actual;
        bool glass;
        double materialAlpha;
        QColor plate;
        double outlineWidth;
    } cases[] = {
        {"dark, high, 0.9", layers(true, Contrast::high, 0.9, false, false, false), false, 0.9, black(0.55), 0},
        {"light, high, 0.9", layers(false, Contrast::high, 0.9, false, false, false), false, 0.9, white(0.5), 0},
        {"standard has no plate", layers(true, Contrast::standard, 1, false, false, false), false, 1, black(0), 0},
        {"opacity above 1", layers(false, Contrast::standard, 1.7, false, false, false), false, 1, white(0), 0},
        {"negative opacity", layers(true, Contrast::high, -0.5, false, false, false), false, 0, black(0.55), 0},
        {"reduce transparency: opaque material, no plate, no glass",
         layers(true, Contrast::high, 0.4, true, true, true), false, 1, black(0), 0},
        {"glass switch without system glass", layers(true, Contrast::high, 0.4, false, true, false), false, 0.4,
         black(0.55), 0},
        {"glass", layers(true, Contrast::high, 0.4, false, true, true), true, 0, black(0.55), 0.8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.glass, c.glass) << c.name;
        EXPECT_DOUBLE_EQ(c.actual.materialAlpha, c.materialAlpha) << c.name;
        EXPECT_PRED2(same, c.actual.plate, c.plate) << c.name;
        EXPECT_EQ(c.actual.outlineWidth, c.outlineWidth) << c.name;
    }
    EXPECT_PRED2(same, layers(false, Contrast::standard, 1, false, true, true).outline, black(0.08));
    EXPECT_PRED2(same, layers(true, Contrast::standard, 1, false, true, true).outline, white(0.12));
}

TEST(LiquidGlassSupport, TheIslandAndWindowSwitchesApplyWhereTheyBelong) {
    static_assert(!LiquidGlassSupport::isSupported);
    EXPECT_FALSE(LiquidGlassSupport::isEnabled(false, true, true));
    EXPECT_FALSE(LiquidGlassSupport::isEnabled(true, true, false, true));
    EXPECT_TRUE(LiquidGlassSupport::isEnabled(false, true, false, true));
    EXPECT_TRUE(LiquidGlassSupport::isEnabled(true, false, true, true));
}
