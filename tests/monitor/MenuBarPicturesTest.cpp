#include "RegisteredDefaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MenuBarPictures.h"
#include "monitor/MenuBarRenderer.h"

#include <gtest/gtest.h>
#include <limits>

using M = MenuBarMetric;

namespace {

const QColor light(0xf2, 0xf2, 0xf2);
const QColor dark(0x24, 0x24, 0x24);

// Rows of the picture that hold ink, as runs [first, last].
QList<std::pair<int, int>> inkRuns(const QImage& image) {
    QList<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(image.pixel(x, y)) > 100;
        if (!ink)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs << std::pair{y, y};
    }
    return runs;
}

int inkLeft(const QImage& image, int fromRow) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = fromRow; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 100)
                return x;
    return -1;
}

struct CountingDrawer {
    int draws = 0;
    MenuBarPictures pictures{[this](const MenuBarPictures::Request& r) {
        ++draws;
        return MenuBarPictures::draw(r);
    }};
};

} // namespace

TEST(MenuBarPictures, ValuesAreLegibleAndKeepTheirPlace) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    defaults.setValue(DefaultsKey::menuBarMetricSpacing, "standard");
    MenuBarPictures pictures;
    const QImage small = pictures.picture(MenuBarSegment::metricBlock("CPU", "5%", "100%"), 22, light, defaults);
    const QImage large = pictures.picture(MenuBarSegment::metricBlock("CPU", "100%", "100%"), 22, light, defaults);
    ASSERT_EQ(small.size(), QSize(22, 22));
    EXPECT_EQ(large.size(), small.size());
    // Label over value; the value's digits stand at least 8 px high at 22 px.
    const auto runs = inkRuns(large);
    ASSERT_GE(runs.size(), 2);
    EXPECT_GE(runs.last().second - runs.last().first + 1, 8);
    // The reserve fixes the value's left edge.
    EXPECT_EQ(inkLeft(small, runs.last().first), inkLeft(large, runs.last().first));
    // Drawn in the panel's text colour.
    bool lightInk = false;
    for (int y = runs.last().first; y <= runs.last().second && !lightInk; ++y)
        for (int x = 0; x < 22 && !lightInk; ++x)
            lightInk = large.pixelColor(x, y).alpha() == 255 && large.pixelColor(x, y).red() > 200;
    EXPECT_TRUE(lightInk);
}

TEST(MenuBarPictures, EqualReadingsDrawNothingAndColoursAreKeptApart) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    CountingDrawer counting;
    SystemSnapshot snapshot;
    snapshot.cpuUsage = 0.42;
    snapshot.netDownBytesPerSec = 100;
    snapshot.netUpBytesPerSec = 2000;
    const auto refresh = [&](const QColor& color) {
        for (const MenuBarSegment& block : MenuBarRenderer::segments(snapshot, {M::cpu, M::network}, defaults))
            if (block.isBlock())
                counting.pictures.picture(block, 22, color, defaults);
    };
    refresh(light);
    EXPECT_EQ(counting.draws, 2);
    refresh(light);
    EXPECT_EQ(counting.draws, 2) << "an unchanged refresh draws nothing";
    refresh(dark);
    EXPECT_EQ(counting.draws, 4) << "each panel colour has its own pictures";
    counting.pictures.picture(MenuBarSegment::metricBlock("CPU", "42%", "100%"), 24, light, defaults);
    EXPECT_EQ(counting.draws, 5) << "each tray size too";

    // A bar's picture changes with its fill step, not with every fraction.
    defaults.setValue(DefaultsKey::menuBarMetricAppearance, "bars");
    snapshot.cpuUsage = 0.40;
    refresh(light);
    const int afterBar = counting.draws;
    snapshot.cpuUsage = 0.41;
    refresh(light);
    EXPECT_EQ(counting.draws, afterBar);
}

TEST(MenuBarPictures, CacheKeepsWithinItsLimits) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    CountingDrawer counting;
    for (int i = 0; i < MenuBarPictures::countLimit + 20; ++i)
        counting.pictures.picture(MenuBarSegment::metricBlock("N", QString::number(i), "99"), 22, light, defaults);
    EXPECT_EQ(counting.pictures.count(), MenuBarPictures::countLimit);
    EXPECT_EQ(MenuBarPictures::cost(QImage(22, 22, QImage::Format_ARGB32)), 22 * 22 * 16);
    // The oldest went first; a recent one is still there.
    const int draws = counting.draws;
    counting.pictures.picture(MenuBarSegment::metricBlock("N", QString::number(MenuBarPictures::countLimit + 19), "99"),
                              22, light, defaults);
    EXPECT_EQ(counting.draws, draws);
    counting.pictures.picture(MenuBarSegment::metricBlock("N", "0", "99"), 22, light, defaults);
    EXPECT_EQ(counting.draws, draws + 1);

    // Large tray sizes are bounded by cost: 8 MiB of 256 px squares is 8 of them.
    for (int i = 0; i < 12; ++i)
        counting.pictures.picture(MenuBarSegment::metricBlock("L", QString::number(i), "99"), 256, light, defaults);
    EXPECT_LE(counting.pictures.totalCost(), MenuBarPictures::costLimit);
}

TEST(MenuBarPictures, EveryBlockKindDrawsInk) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    MenuBarPictures pictures;
    const MenuBarSegment blocks[] = {
        MenuBarSegment::metricBlock("CPU", "12% 45°", "100% 999°"),
        MenuBarSegment::metricBlock("RAM", "", "", MemoryPressure::warning),
        MenuBarSegment::usageBar("CPU", 0.5),
        MenuBarSegment::usageBar("RAM", std::nullopt, MemoryPressure::critical),
        MenuBarSegment::networkBlock("1.5K", "10K"),
        MenuBarSegment::diskActivityBlock("0B", "12M"),
        MenuBarSegment::batteryBlock(40, true),
    };
    for (const MenuBarSegment& block : blocks)
        for (const int size : {16, 22, 32}) {
            const QImage image = pictures.picture(block, size, dark, defaults);
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_FALSE(inkRuns(image).isEmpty()) << MenuBarRenderer::plainText(block).toStdString() << " " << size;
        }
}
