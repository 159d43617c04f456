#include "app/BlackHoleGlyph.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::Bundle;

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
}

TEST(BlackHoleGlyph, WithoutTheMarkTheIdleIconIsTheFilledCircle) {
    QTemporaryDir empty;
    EXPECT_TRUE(BlackHoleGlyph::loadBase(Bundle("com.quorvelle.utils", {}, empty.path())).isNull());

    const platform::Image circle = BlackHoleGlyph::fallback(false);
    EXPECT_TRUE(circle.isTemplate());
    EXPECT_EQ(circle.size(), (platform::Size{14, 14}));
    const QImage rep = circle.bestRepresentation(1);
    EXPECT_EQ(qAlpha(rep.pixel(7, 7)), 255);
    EXPECT_EQ(qAlpha(rep.pixel(1, 7)), 0); // the 2-point inset stays clear
}
