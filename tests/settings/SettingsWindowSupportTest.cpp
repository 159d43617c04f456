#include "settings/SettingsWindowSupport.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Size;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
} // namespace platform

namespace {
// A 1440 x 900 screen below a 25-point menu bar.
const Rect visible(0, 0, 1440, 875);
} // namespace

TEST(SettingsWindowSupport, TheSavedSizeCountsOnlyWhenItIsAtLeastTheMinimum) {
    EXPECT_EQ(SettingsWindowSupport::initialContentSize(700, 900, 1000), (Size{772, 838}));
    EXPECT_EQ(SettingsWindowSupport::initialContentSize(800, 600, 400), (Size{800, 600}));
    EXPECT_EQ(SettingsWindowSupport::initialContentSize(0, 0, 300), (Size{772, 528}));
    EXPECT_EQ(SettingsWindowSupport::initialContentSize(700, 500, 835), (Size{772, 835}));
    EXPECT_TRUE(SettingsWindowSupport::isValidContentSize(900, 600));
    EXPECT_TRUE(SettingsWindowSupport::isValidContentSize(772, 528));
    EXPECT_FALSE(SettingsWindowSupport::isValidContentSize(771, 600));
    EXPECT_FALSE(SettingsWindowSupport::isValidContentSize(900, 527));
}

TEST(SettingsWindowSupport, AnIntroductionGoesBesideAboveOrInTheCornerOfTheSettingsWindow) {
    const Size settings{772, 600};
    const Size tour{500, 400};
    // Side by side, 16 apart, centred together in the frame less 20.
    auto side = SettingsWindowSupport::tourPlacement(settings, tour, visible);
    EXPECT_EQ(side.settings, Rect(76, 137.5, 772, 600));
    EXPECT_EQ(side.tour, Rect(864, 237.5, 500, 400));
    // Too narrow: the introduction above.
    auto stacked = SettingsWindowSupport::tourPlacement(settings, tour, Rect(0, 0, 900, 1200));
    EXPECT_EQ(stacked.settings, Rect(64, 92, 772, 600));
    EXPECT_EQ(stacked.tour, Rect(200, 708, 500, 400));
    // Neither fits: settings at the origin, the introduction in the top-right corner.
    auto corner = SettingsWindowSupport::tourPlacement(settings, tour, Rect(0, 0, 800, 700));
    EXPECT_EQ(corner.settings, Rect(20, 20, 772, 600));
    EXPECT_EQ(corner.tour, Rect(280, 280, 500, 400));
    // Larger than the frame: kept to its left and top edges.
    auto huge = SettingsWindowSupport::tourPlacement(Size{900, 800}, tour, Rect(0, 0, 800, 700));
    EXPECT_EQ(huge.settings, Rect(20, -120, 900, 800));
}

TEST(SettingsWindowSupport, TheSettingsWindowMovesBesideThePanelOrClosesIt) {
    // The panel under an icon at the right: the window goes 28 to its left.
    auto left = SettingsWindowSupport::panelPlacement(Rect(270, 174, 900, 528), Rect(1150, 455, 332, 420), visible);
    EXPECT_EQ(left.frame, Rect(222, 174, 900, 528));
    EXPECT_FALSE(left.closesPanel);
    // Under an icon at the left: 28 to its right.
    auto right = SettingsWindowSupport::panelPlacement(Rect(270, 174, 900, 528), Rect(100, 455, 332, 420), visible);
    EXPECT_EQ(right.frame, Rect(460, 174, 900, 528));
    // No room at either side: below the panel.
    auto below =
        SettingsWindowSupport::panelPlacement(Rect(50, 300, 900, 400), Rect(600, 455, 332, 420), Rect(0, 0, 1000, 875));
    EXPECT_EQ(below.frame, Rect(50, 27, 900, 400));
    EXPECT_FALSE(below.closesPanel);
    // No room anywhere: the preferred frame kept inside the margin, and the panel must close.
    auto none =
        SettingsWindowSupport::panelPlacement(Rect(50, 50, 900, 600), Rect(334, 280, 332, 420), Rect(0, 0, 1000, 700));
    EXPECT_EQ(none.frame, Rect(50, 50, 900, 600));
    EXPECT_TRUE(none.closesPanel);
}
