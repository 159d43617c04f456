#include "app/windows/AppWindowsSupport.h"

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
