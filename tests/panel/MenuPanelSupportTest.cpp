#include "panel/MenuPanelSupport.h"

#include <gtest/gtest.h>

using namespace MenuPanelSupport;
using S = PanelSectionID;

TEST(MenuPanelSupport, TheActiveSectionFallsBackToTheFirstVisibleThenKeepAwake) {
    EXPECT_EQ(activeSection(S::disk, {S::system, S::disk}), S::disk);
    EXPECT_EQ(activeSection(S::disk, {S::system, S::power}), S::system);
    EXPECT_EQ(activeSection(S::disk, {}), S::keepAwake);
}

TEST(MenuPanelSupport, HeightLimitFollowsTheScreenWithAFloor) {
    EXPECT_EQ(heightLimit(std::nullopt), 736);
    EXPECT_EQ(heightLimit(875), 851);
    EXPECT_EQ(heightLimit(384), 360);
    EXPECT_EQ(heightLimit(300), 360);
}

TEST(MenuPanelSupport, ChromeHoldsRoomForAShownBannerBeforeItMeasuresItself) {
    EXPECT_EQ(chrome(false, 0), 180);
    EXPECT_EQ(chrome(false, 70), 180);
    EXPECT_EQ(chrome(true, 0), 240);
    EXPECT_EQ(chrome(true, 64), 256);
}

TEST(MenuPanelSupport, ThePopoverFollowsItsContentWithinTheScreen) {
    const struct {
        double limit, chrome, measured, estimate;
        double scroll, popover;
    } cases[] = {
        {851, 180, 0, 250, 250, 430},     // keep awake, not measured yet
        {851, 180, 120, 250, 120, 300},   // measured content wins over the estimate
        {851, 180, 0, 500, 500, 680},     // utilities estimate
        {851, 180, 2000, 500, 671, 851},  // tall content scrolls within the limit
        {360, 180, 0, 460, 180, 360},     // the smallest limit
        {360, 300, 0, 460, 80, 360},      // the scrolling area keeps 80
        {851, 180, 10, 250, 10, 220},     // short content: the popover keeps 220
        {851, 240, 0, 250, 250, 490},     // with a banner
    };
    for (const auto& c : cases) {
        const double scroll = scrollHeight(c.limit, c.chrome, c.measured, c.estimate);
        EXPECT_EQ(scroll, c.scroll) << c.limit << " " << c.chrome << " " << c.measured;
        EXPECT_EQ(popoverHeight(scroll, c.chrome, c.limit), c.popover) << c.limit << " " << c.chrome;
    }
}

TEST(MenuPanelSupport, EstimatesAndTheIslandsScrollingArea) {
    EXPECT_EQ(estimatedHeight(S::keepAwake), 250);
    EXPECT_EQ(estimatedHeight(S::system), 460);
    EXPECT_EQ(estimatedHeight(S::wallpaper), 480);
    EXPECT_EQ(estimatedHeight(MetricDetailKind::memory), 430);
    EXPECT_EQ(estimatedHeight(MetricDetailKind::network), 330);
    EXPECT_EQ(estimatedHeight(MetricDetailKind::battery), 360);
    EXPECT_EQ(estimatedHeight(MetricDetailKind::connectedDevices), 240);
    EXPECT_EQ(embeddedScrollHeight(400), 304);
    EXPECT_EQ(embeddedScrollHeight(96), 0);
    EXPECT_EQ(embeddedScrollHeight(50), 0);
}
