#include "app/windows/AppWindowsSupport.h"
#include "app/windows/SettingsWindowSupport.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
} // namespace platform

namespace {
// A 1440 x 900 screen below a 25-point menu bar.
const Rect visible(0, 0, 1440, 875);
const Size minimumFrame{772, 528};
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

TEST(AppWindowsSupport, ANewSettingsWindowIsCentredTwentyInsideAndFittedToTheScreen) {
    AppWindowsSupport::SettingsPlacementRequest r;
    r.current = Rect(0, 0, 772, 838);
    r.minimumFrame = minimumFrame;
    r.force = true;
    r.visibleFrame = visible;
    r.hasChosenScreen = true;
    r.windowHasScreen = true;
    auto placed = AppWindowsSupport::settingsPlacement(r);
    EXPECT_EQ(placed.frame, Rect(334, 20, 772, 835)); // 838 high does not fit 875 - 40
    EXPECT_FALSE(placed.closesPopover);

    // A half-point centre is widened to whole points.
    r.current = Rect(0, 0, 900, 600);
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame, Rect(270, 137, 900, 601));

    // A tiny screen: never below 1 point, never above the screen less 40.
    r.visibleFrame = Rect(0, 0, 30, 500);
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame.size, (Size{1, 460}));
}

TEST(AppWindowsSupport, AnOpenSettingsWindowStaysWhereItIsUnlessItLeftTheScreen) {
    AppWindowsSupport::SettingsPlacementRequest r;
    r.current = Rect(100, 100, 800, 600);
    r.minimumFrame = minimumFrame;
    r.visibleFrame = visible;
    r.hasChosenScreen = true;
    r.windowHasScreen = true;
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame, Rect(100, 100, 800, 600));
    // On another display than the chosen one: centred on the chosen one.
    r.windowOnOtherDisplay = true;
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame, Rect(320, 137, 800, 601));
    // Without a chosen screen only a window off the visible frame moves.
    r.hasChosenScreen = false;
    r.windowHasScreen = false;
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame, Rect(100, 100, 800, 600));
    r.current = Rect(2000, 100, 800, 600);
    EXPECT_EQ(AppWindowsSupport::settingsPlacement(r).frame, Rect(320, 137, 800, 601));
}

TEST(AppWindowsSupport, AnOpenPopoverPushesTheSettingsWindowAsideOrIsClosed) {
    AppWindowsSupport::SettingsPlacementRequest r;
    r.current = Rect(0, 0, 900, 528);
    r.minimumFrame = minimumFrame;
    r.force = true;
    r.visibleFrame = visible;
    r.hasChosenScreen = true;
    r.windowHasScreen = true;
    r.popoverFrame = Rect(1150, 455, 332, 420);
    auto placed = AppWindowsSupport::settingsPlacement(r);
    EXPECT_EQ(placed.frame, Rect(222, 173, 900, 529));
    EXPECT_FALSE(placed.closesPopover);

    r.visibleFrame = Rect(0, 0, 1000, 700);
    r.popoverFrame = Rect(334, 250, 332, 420);
    r.current = Rect(0, 0, 900, 600);
    placed = AppWindowsSupport::settingsPlacement(r);
    EXPECT_TRUE(placed.closesPopover);
    EXPECT_EQ(placed.frame, Rect(50, 50, 900, 600));

    // A popover that does not cover the window changes nothing.
    r.popoverFrame = Rect(0, 0, 10, 10);
    EXPECT_FALSE(AppWindowsSupport::settingsPlacement(r).closesPopover);
}

TEST(AppWindowsSupport, AnIntroductionIsCentredAndKeptOnItsScreen) {
    EXPECT_EQ(AppWindowsSupport::introOrigin(Size{540, 600}, visible), (Point{450, 138}));
    EXPECT_EQ(AppWindowsSupport::introOrigin(Size{680, 600}, Rect(1440, -180, 1920, 1055)), (Point{2060, 48}));
    // Larger than the screen: its bottom-left corner.
    EXPECT_EQ(AppWindowsSupport::introOrigin(Size{1600, 1000}, visible), (Point{0, 0}));
    EXPECT_EQ(AppWindowsSupport::integral(Rect(0.5, 0.25, 10, 10)), Rect(0, 0, 11, 11));
}
