#include "app/services/BlackHoleGlyph.h"
#include "keepawake/KeepAwakeGlyph.h"

#include "platform/ui/SymbolImage.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::Bundle;
using platform::Image;
using platform::SymbolImage;

namespace {

// Pixel bounds of the pixels whose alpha is above 5 %, as the icon's own ink scan counts them.
QRect inkBounds(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 12)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int inkedPixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(argb.pixel(x, y)) > 12;
    return count;
}

// Every clearly visible pixel of `rect` has `color` (after undoing the premultiplied alpha).
void expectVisiblePixelsHaveColor(const QImage& image, const QColor& color, const QRect& rect = {}) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRect area = rect.isNull() ? argb.rect() : rect;
    int checked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            ++checked;
            ASSERT_NEAR(qRed(pixel), color.red(), 3) << x << "," << y;
            ASSERT_NEAR(qGreen(pixel), color.green(), 3) << x << "," << y;
            ASSERT_NEAR(qBlue(pixel), color.blue(), 3) << x << "," << y;
        }
    EXPECT_GT(checked, 20);
}

// The self-test's clipping scan: the image drawn at twice its size must leave the outermost rows
// and columns clear.
bool touchesBorder(const Image& image) {
    const QImage bitmap = image.rendered(2, Qt::black).convertToFormat(QImage::Format_ARGB32);
    const int w = bitmap.width(), h = bitmap.height();
    for (int x = 0; x < w; ++x)
        if (qAlpha(bitmap.pixel(x, 0)) > 12 || qAlpha(bitmap.pixel(x, h - 1)) > 12)
            return true;
    for (int y = 0; y < h; ++y)
        if (qAlpha(bitmap.pixel(0, y)) > 12 || qAlpha(bitmap.pixel(w - 1, y)) > 12)
            return true;
    return false;
}

const QColor orange = *tintColor(KeepAwakeIconTint::orange);

} // namespace

TEST(BlackHoleGlyph, TheBundledMarkIsATemplateWithOneAndTwoTimesPictures) {
    const platform::Image mark = BlackHoleGlyph::base();
    ASSERT_FALSE(mark.isNull());
    EXPECT_TRUE(mark.isTemplate());
    EXPECT_EQ(mark.size(), BlackHoleGlyph::pointSize);
    ASSERT_EQ(mark.representations().size(), 2);
    EXPECT_EQ(mark.representations()[0].size(), QSize(26, 20));
    EXPECT_EQ(mark.representations()[1].size(), QSize(52, 40));
    // The mark has ink, and none of it touches the canvas edge.
    const QImage rep = mark.representations()[1].convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < rep.height(); ++y)
        for (int x = 0; x < rep.width(); ++x)
            if (qAlpha(rep.pixel(x, y)) > 0) {
                ++inked;
                EXPECT_TRUE(x > 0 && y > 0 && x < rep.width() - 1 && y < rep.height() - 1);
            }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(BlackHoleGlyph::idleImage().representations(), mark.representations());
    EXPECT_EQ(KeepAwakeGlyph::image(false).representations(), mark.representations());
}

TEST(BlackHoleGlyph, WithoutTheMarkTheIconIsTheFilledCircleBoldWhenActive) {
    QTemporaryDir empty;
    EXPECT_TRUE(BlackHoleGlyph::loadBase(Bundle("com.quorvelle.utils", {}, empty.path())).isNull());

    const Image regular = BlackHoleGlyph::fallback(false);
    const Image bold = BlackHoleGlyph::fallback(true);
    for (const Image& circle : {regular, bold}) {
        EXPECT_TRUE(circle.isTemplate());
        EXPECT_EQ(circle.size(), (platform::Size{13, 13}));
        const QImage rep = circle.bestRepresentation(2);
        EXPECT_EQ(rep.size(), QSize(26, 26));
        EXPECT_EQ(qAlpha(rep.pixel(13, 13)), 255);
        EXPECT_EQ(qAlpha(rep.pixel(0, 0)), 0);
        const QRect ink = inkBounds(rep);
        EXPECT_NEAR(ink.center().x(), 12.5, 0.5);
        EXPECT_NEAR(ink.center().y(), 12.5, 0.5);
    }
    EXPECT_GT(inkedPixels(bold.bestRepresentation(2)), inkedPixels(regular.bestRepresentation(2)));
}

TEST(BlackHoleGlyph, EveryActiveStyleFillsTheCanvasInItsTintWithoutClipping) {
    for (KeepAwakeActiveIcon style : allKeepAwakeActiveIcons) {
        SCOPED_TRACE(rawValue(style).toStdString());
        const Image image = KeepAwakeGlyph::activeImage(style, KeepAwakeIconTint::orange);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), BlackHoleGlyph::pointSize);
        EXPECT_FALSE(image.isTemplate());
        // The smallest representation is the 1x one: as many pixels as the canvas has points.
        ASSERT_EQ(image.representations().size(), 2);
        EXPECT_EQ(image.representations()[0].size(), QSize(26, 20));
        EXPECT_EQ(image.representations()[1].size(), QSize(52, 40));
        EXPECT_FALSE(touchesBorder(image));
        expectVisiblePixelsHaveColor(image.bestRepresentation(2), orange);
    }
}

TEST(BlackHoleGlyph, TintNoneKeepsEveryStyleATemplateAndOtherTintsColourIt) {
    for (KeepAwakeActiveIcon style : allKeepAwakeActiveIcons) {
        SCOPED_TRACE(rawValue(style).toStdString());
        const Image plain = KeepAwakeGlyph::activeImage(style, KeepAwakeIconTint::none);
        EXPECT_TRUE(plain.isTemplate());
        EXPECT_EQ(plain.size(), BlackHoleGlyph::pointSize);
        const QRect plainInk = inkBounds(plain.bestRepresentation(2));
        for (KeepAwakeIconTint tint : allKeepAwakeIconTints) {
            const std::optional<QColor> color = tintColor(tint);
            if (!color)
                continue;
            SCOPED_TRACE(rawValue(tint).toStdString());
            const Image tinted = KeepAwakeGlyph::activeImage(style, tint);
            EXPECT_FALSE(tinted.isTemplate());
            expectVisiblePixelsHaveColor(tinted.bestRepresentation(2), *color);
            // Tinting changes the colour only: the shape is the template's.
            EXPECT_EQ(inkBounds(tinted.bestRepresentation(2)), plainInk);
        }
    }
    // The brand style is the mark itself.
    EXPECT_EQ(KeepAwakeGlyph::activeImage(KeepAwakeActiveIcon::quorvelle, KeepAwakeIconTint::none).representations(),
              BlackHoleGlyph::base().representations());
}

TEST(BlackHoleGlyph, SymbolInkIsFittedTo24By16AndLoweredByTheStyleDrop) {
    // At 2x the ink fits 48 x 32 pixels and nearly fills one side of it (the ink box is measured on
    // a small raster, so it may come out a little large), centred at x 26 and, y down, at 20 plus
    // twice the style's drop.
    for (KeepAwakeActiveIcon style : allKeepAwakeActiveIcons) {
        if (!systemSymbolName(style))
            continue;
        SCOPED_TRACE(rawValue(style).toStdString());
        const QRect ink = inkBounds(KeepAwakeGlyph::activeImage(style, KeepAwakeIconTint::none).bestRepresentation(2));
        EXPECT_LE(ink.width(), 49);
        EXPECT_LE(ink.height(), 33);
        EXPECT_TRUE(ink.width() >= 45 || ink.height() >= 29) << ink.width() << "x" << ink.height();
        EXPECT_NEAR(ink.x() + ink.width() / 2.0, 26, 0.6);
        EXPECT_NEAR(ink.y() + ink.height() / 2.0, 20 + 2 * menuBarDrop(style), 0.6);
    }
    auto ink = [](KeepAwakeActiveIcon style) {
        return inkBounds(KeepAwakeGlyph::activeImage(style, KeepAwakeIconTint::none).bestRepresentation(2));
    };
    // The wide eye is fitted by its width, the tall bulb by its height.
    const QRect eye = ink(KeepAwakeActiveIcon::eye);
    const QRect bulb = ink(KeepAwakeActiveIcon::light);
    EXPECT_GT(eye.width() / 48.0, eye.height() / 32.0);
    EXPECT_GT(bulb.height() / 32.0, bulb.width() / 48.0);
    EXPECT_LT(bulb.width(), 36);
    // The cup sits one point (two pixels) lower than the eye and the moon.
    const QRect cup = ink(KeepAwakeActiveIcon::coffee);
    const QRect moon = ink(KeepAwakeActiveIcon::moon);
    auto middle = [](const QRect& r) { return r.y() + r.height() / 2.0; };
    EXPECT_NEAR(middle(cup) - middle(eye), 2, 0.6);
    EXPECT_NEAR(middle(cup) - middle(moon), 2, 0.6);
}

TEST(BlackHoleGlyph, AttentionIsTheMarkInBlue) {
    const Image attention = BlackHoleGlyph::attentionImage();
    EXPECT_FALSE(attention.isTemplate());
    EXPECT_EQ(attention.size(), BlackHoleGlyph::pointSize);
    expectVisiblePixelsHaveColor(attention.bestRepresentation(2), *tintColor(KeepAwakeIconTint::blue));
    EXPECT_EQ(inkBounds(attention.bestRepresentation(2)), inkBounds(BlackHoleGlyph::base().bestRepresentation(2)));
}

TEST(BlackHoleGlyph, TheMutedBadgeSitsTwoPointsRightOfTheIconInRed) {
    EXPECT_TRUE(BlackHoleGlyph::micMutedImage(Image()).isNull());

    const std::optional<SymbolImage> mic = SymbolImage::named(QStringLiteral("mic.slash.fill"), 12);
    ASSERT_TRUE(mic);
    const QColor label(0x20, 0x40, 0x60);
    const Image badged = BlackHoleGlyph::micMutedImage(BlackHoleGlyph::base(), label);
    ASSERT_FALSE(badged.isNull());
    EXPECT_FALSE(badged.isTemplate());
    EXPECT_EQ(badged.size(), (platform::Size{26 + 2 + mic->size().width, 20}));

    const QImage rep = badged.bestRepresentation(2);
    EXPECT_EQ(rep.size(), QSize(2 * (28 + 12), 40));
    // The template mark takes the label colour; the microphone is red and starts past the gap.
    expectVisiblePixelsHaveColor(rep, label, QRect(0, 0, 52, 40));
    expectVisiblePixelsHaveColor(rep, QColor(0xFF, 0x3B, 0x30), QRect(52, 0, rep.width() - 52, 40));
    EXPECT_EQ(inkBounds(rep.copy(52, 0, 4, 40)), QRect());
    EXPECT_EQ(inkBounds(rep.copy(0, 0, 52, 40)), inkBounds(BlackHoleGlyph::base().bestRepresentation(2)));

    // A coloured icon keeps its colours; a taller icon sets the height and the badge is centred on it.
    const Image tinted = KeepAwakeGlyph::activeImage(KeepAwakeActiveIcon::moon, KeepAwakeIconTint::orange);
    expectVisiblePixelsHaveColor(BlackHoleGlyph::micMutedImage(tinted, label).bestRepresentation(2), orange,
                                 QRect(0, 0, 52, 40));
    Image tall(platform::Size{10, 30});
    tall.addRepresentation(QImage(10, 30, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(BlackHoleGlyph::micMutedImage(tall).size(), (platform::Size{24, 30}));
}

TEST(SymbolImage, NamedSymbolsAreTemplatesSizedLikeAFont) {
    for (const char* name :
         {"circle.fill", "cup.and.saucer.fill", "eye.fill", "moon.fill", "lightbulb.fill", "mic.slash.fill"}) {
        SCOPED_TRACE(name);
        const std::optional<Image> image = SymbolImage::make(QLatin1String(name), 15);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isTemplate());
        EXPECT_EQ(image->size(), (platform::Size{15, 15}));
        ASSERT_EQ(image->representations().size(), 2);
        EXPECT_EQ(image->representations()[0].size(), QSize(15, 15));
        EXPECT_EQ(image->representations()[1].size(), QSize(30, 30));
        const QImage rep = image->bestRepresentation(2);
        const int regular = inkedPixels(rep);
        EXPECT_GT(regular, 100);
        EXPECT_FALSE(inkBounds(rep).contains(QRect(0, 0, 30, 30))); // a margin, as a font glyph has
        const int semibold = inkedPixels(SymbolImage::make(QLatin1String(name), 15, SymbolImage::Weight::semibold)
                                             ->bestRepresentation(2));
        const int bold =
            inkedPixels(SymbolImage::make(QLatin1String(name), 15, SymbolImage::Weight::bold)->bestRepresentation(2));
        EXPECT_LT(regular, semibold);
        EXPECT_LT(semibold, bold);
    }
    EXPECT_FALSE(SymbolImage::make(QStringLiteral("no.such.symbol"), 15));
    EXPECT_FALSE(SymbolImage::make(QStringLiteral("circle.fill"), 0));
    EXPECT_EQ(SymbolImage::make(QStringLiteral("circle.fill"), 12.5)->representations()[1].size(), QSize(25, 25));
}
