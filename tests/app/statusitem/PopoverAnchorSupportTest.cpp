#include "app/statusitem/PopoverAnchorSupport.h"
#include "platform/ui/SimScreens.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Screen;
using platform::SimScreens;
namespace P = PopoverAnchorSupport;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
} // namespace platform

namespace {
// A 1920 x 1080 main screen and a 1440 x 900 screen to its right, both with a 25-point menu bar.
const Screen mainScreen = SimScreens::makeScreen(1, Rect(0, 0, 1920, 1080));
const Screen rightScreen = SimScreens::makeScreen(2, Rect(1920, 0, 1440, 900));
const QList<Screen> screens{mainScreen, rightScreen};
// A 20-point item in the right screen's menu bar, its middle at 3000.
const Rect itemOnRight(2990, 876, 20, 24);
const Rect popoverWindow(2834, 656, 332, 220);
} // namespace

TEST(PopoverAnchorSupport, StatusScreenPrefersTheClickThenTheItemThenTheMenuBarScreen) {
    EXPECT_EQ(P::statusScreen(Point{100, 1070}, itemOnRight, screens, mainScreen)->displayID, 1u);
    EXPECT_EQ(P::statusScreen(std::nullopt, itemOnRight, screens, mainScreen)->displayID, 2u);
    EXPECT_EQ(P::statusScreen(Point{9000, 10}, itemOnRight, screens, mainScreen)->displayID, 2u);
    EXPECT_EQ(P::statusScreen(std::nullopt, std::nullopt, screens, mainScreen)->displayID, 1u);
    EXPECT_EQ(P::statusScreen(std::nullopt, Rect(9000, 0, 20, 20), screens, std::nullopt), std::nullopt);
}

TEST(PopoverAnchorSupport, AClickWellAwayFromTheReportedItemCorrectsItsMiddle) {
    // The limit for a 20-point item is 10 + 24 points from its middle.
    EXPECT_EQ(P::correctedMidX(Point{3030, 890}, itemOnRight), std::nullopt);
    EXPECT_EQ(P::correctedMidX(Point{3020, 890}, itemOnRight), std::nullopt);
    EXPECT_EQ(P::correctedMidX(Point{3035, 890}, itemOnRight), 3035.0);
    EXPECT_EQ(P::correctedMidX(Point{2960, 890}, itemOnRight), 2960.0);
    EXPECT_EQ(P::correctedMidX(std::nullopt, itemOnRight), std::nullopt);
    EXPECT_EQ(P::correctedMidX(Point{3035, 890}, std::nullopt), std::nullopt);
}

TEST(PopoverAnchorSupport, ResolvesTheAnchorFromTheBestSourceThereIs) {
    PanelAnchor good;
    good.midX = 2500;
    good.tipX = 2510;
    good.top = 870;
    good.screen = rightScreen;
    PanelAnchor goodElsewhere = good;
    goodElsewhere.screen = mainScreen;

    struct Case {
        const char* what;
        P::AnchorInputs in;
        double midX, tipX, top;
        bool trusted, overrides, forget;
    } cases[] = {
        {"a sound frame: the window's own middle, the arrow at the item",
         {rightScreen, itemOnRight, std::nullopt, popoverWindow, std::nullopt, false}, 3000, 3000, 876, true, false,
         false},
        {"a sound frame and a click far from it: the click",
         {rightScreen, itemOnRight, Point{3100, 890}, popoverWindow, std::nullopt, false}, 3100, 3100, 876, true, true,
         false},
        {"a frame below the menu bar, with a click: under the click at the visible top",
         {rightScreen, Rect(2990, 800, 20, 24), Point{2950, 880}, popoverWindow, std::nullopt, false}, 2950, 2950, 875,
         true, true, false},
        {"no frame, a click on the screen", {rightScreen, std::nullopt, Point{2950, 890}, popoverWindow, good, true},
         2950, 2950, 875, true, true, false},
        {"no frame, no click: the remembered anchor of the same display",
         {rightScreen, std::nullopt, std::nullopt, popoverWindow, good, true}, 2500, 2510, 870, true, true, false},
        {"a remembered anchor of another display is not used",
         {rightScreen, std::nullopt, std::nullopt, popoverWindow, goodElsewhere, true}, 3360, 3360, 875, false, true,
         true},
        {"nor one whose display is gone", {rightScreen, std::nullopt, std::nullopt, popoverWindow, good, false}, 3360,
         3360, 875, false, true, true},
        {"no screen: the window's own right end", {std::nullopt, std::nullopt, std::nullopt, popoverWindow, good, true},
         3166, 3166, 876, false, true, true},
    };
    for (const Case& c : cases) {
        const P::AnchorResolution r = P::resolvePanelAnchor(c.in);
        EXPECT_EQ(r.anchor.midX, c.midX) << c.what;
        EXPECT_EQ(r.anchor.tipX, c.tipX) << c.what;
        EXPECT_EQ(r.anchor.top, c.top) << c.what;
        EXPECT_EQ(r.anchor.trusted, c.trusted) << c.what;
        EXPECT_EQ(r.anchor.overridesSoundFrame, c.overrides) << c.what;
        EXPECT_EQ(r.forgetLastGood, c.forget) << c.what;
        EXPECT_EQ(r.anchor.screen, c.in.screen) << c.what;
    }
}

TEST(PopoverAnchorSupport, WindowAndPositioningTolerances) {
    const Rect target(100, 400, 332, 220);
    EXPECT_FALSE(P::windowNeedsMove(Rect(102, 402, 332, 220), target));
    EXPECT_FALSE(P::windowNeedsMove(Rect(98, 398, 332, 220), target));
    EXPECT_TRUE(P::windowNeedsMove(Rect(102.5, 400, 332, 220), target));
    EXPECT_TRUE(P::windowNeedsMove(Rect(100, 397, 332, 220), target));
    // Only the middle and the top count: a window grown downwards is where it should be.
    EXPECT_FALSE(P::windowNeedsMove(Rect(100, 300, 332, 320), target));

    const Rect visible(0, 0, 1440, 875);
    EXPECT_EQ(P::positioningRect(700, visible, target), Rect(699.5, 620, 1, 1));
    EXPECT_EQ(P::positioningRect(2000, visible, target), Rect(1439.5, 620, 1, 1));
    EXPECT_EQ(P::positioningRect(-20, visible, target), Rect(-0.5, 620, 1, 1));
    EXPECT_FALSE(P::positioningRectNeedsMove(Rect(700, 620, 1, 1), Rect(699.5, 620.5, 1, 1)));
    EXPECT_TRUE(P::positioningRectNeedsMove(Rect(700, 620, 1, 1), Rect(699.4, 620, 1, 1)));
}
