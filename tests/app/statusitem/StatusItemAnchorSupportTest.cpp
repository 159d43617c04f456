#include "app/statusitem/StatusItemAnchorSupport.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::WindowEvent;
namespace S = StatusItemAnchorSupport;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
} // namespace platform

TEST(StatusItemAnchorSupport, TrustworthyFramesLieInTheMenuBarBandOfAScreenTheyOverlap) {
    const QList<Rect> screens{Rect(0, 0, 1920, 1080), Rect(1920, 0, 1440, 900)};
    struct Case {
        Rect frame;
        bool trusted;
        const char* what;
    } cases[] = {
        {Rect(100, 1056, 30, 24), true, "centre 1068, at the top of the screen"},
        {Rect(100, 1019, 30, 24), false, "centre 1031, below the 48-point band"},
        {Rect(100, 1020, 30, 24), true, "centre 1032, on the band's lower end"},
        {Rect(100, 1068, 30, 24), true, "centre on the top edge"},
        {Rect(100, 1069, 30, 24), false, "centre above the top edge"},
        {Rect(100, 1056, 30, 0), false, "no height"},
        {Rect(100, 1056, 0, 24), false, "no width"},
        {Rect(5000, 1056, 30, 24), false, "on no screen"},
        {Rect(1900, 876, 30, 24), true, "across two screens, in the band of the second"},
        {Rect(-30, 1056, 30, 24), false, "touching the left edge only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::isTrustworthyStatusFrame(c.frame, screens), c.trusted) << c.what;
    EXPECT_FALSE(S::isTrustworthyStatusFrame(Rect(100, 1056, 30, 24), QList<Rect>{}));
    EXPECT_TRUE(S::isTrustworthyStatusFrame(Rect(100, 1019, 30, 24), screens, 49));
}

TEST(StatusItemAnchorSupport, SettlingFramesHaveNoHeight) {
    EXPECT_TRUE(S::isSettlingStatusFrame(std::nullopt));
    EXPECT_TRUE(S::isSettlingStatusFrame(Rect(5, 5, 0, 0)));
    EXPECT_TRUE(S::isSettlingStatusFrame(Rect(5, 5, 30, 0)));
    EXPECT_FALSE(S::isSettlingStatusFrame(Rect(5, 5, 0, 24)));
    EXPECT_FALSE(S::isSettlingStatusFrame(Rect(5, 5, 30, 24)));
}

TEST(StatusItemAnchorSupport, ClickDriftBeyondHalfTheWidthPlusSlack) {
    EXPECT_EQ(S::anchorDriftX(544, 500, 40), std::nullopt);
    EXPECT_EQ(S::anchorDriftX(544.5, 500, 40), 44.5);
    EXPECT_EQ(S::anchorDriftX(456, 500, 40), std::nullopt);
    EXPECT_EQ(S::anchorDriftX(455.5, 500, 40), -44.5);
    // A 20-point button: the limit is 10 + 24.
    EXPECT_EQ(S::anchorDriftX(1030, 1000, 20), std::nullopt);
    EXPECT_EQ(S::anchorDriftX(1034.5, 1000, 20), 34.5);
}

TEST(StatusItemAnchorSupport, ReopensOnlyForAFreshClickInsideThePanel) {
    const Rect lastFrame(600, 600, 332, 220);
    const WindowEvent click{WindowEvent::Type::LeftMouseDown, 5, 100.0, Point{10, 10}};
    struct Case {
        const char* what;
        bool expected;
        bool closedByApp = false;
        double sinceReopen = 5;
        double uptime = 100.25;
        std::optional<WindowEvent> event;
        std::optional<int> windowNumber = 5;
    };
    auto with = [&](auto change) {
        WindowEvent e = click;
        change(e);
        return e;
    };
    const Case cases[] = {
        {"a click 0.25 s old", true, false, 5, 100.25, click},
        {"a click 0.26 s old", false, false, 5, 100.26, click},
        {"an event from the future", false, false, 5, 99.9, click},
        {"closed by the app", false, true, 5, 100.1, click},
        {"one second after the last reopen", false, false, 1.0, 100.1, click},
        {"just over a second", true, false, 1.01, 100.1, click},
        {"a key press", false, false, 5, 100.1, with([](WindowEvent& e) { e.type = WindowEvent::Type::KeyDown; })},
        {"a right mouse up", true, false, 5, 100.1,
         with([](WindowEvent& e) { e.type = WindowEvent::Type::RightMouseUp; })},
        {"on the right edge", false, false, 5, 100.1, with([](WindowEvent& e) { e.locationInWindow = {332, 10}; })},
        {"on the top edge", false, false, 5, 100.1, with([](WindowEvent& e) { e.locationInWindow = {10, 220}; })},
        {"the bottom-left corner", true, false, 5, 100.1, with([](WindowEvent& e) { e.locationInWindow = {0, 0}; })},
        {"another window", false, false, 5, 100.1, with([](WindowEvent& e) { e.windowNumber = 6; })},
        {"no event", false, false, 5, 100.1, std::nullopt},
        {"no window number", false, false, 5, 100.1, click, std::nullopt},
        {"window number 0", false, false, 5, 100.1, with([](WindowEvent& e) { e.windowNumber = 0; }), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S::shouldReopenPanel(c.closedByApp, lastFrame, c.windowNumber, c.event, c.sinceReopen, c.uptime),
                  c.expected)
            << c.what;
    }
    EXPECT_FALSE(S::shouldReopenPanel(false, std::nullopt, 5, click, 5, 100.1));
}

TEST(StatusItemAnchorSupport, PinnedPanelFrames) {
    const Rect visible(0, 0, 1440, 875);
    struct Case {
        const char* what;
        Size size;
        double midX, top;
        Rect visible;
        Rect expected;
    } cases[] = {
        {"anchor near the left edge", {320, 400}, 100, 875, visible, Rect(8, 475, 320, 400)},
        {"anchor near the right edge", {320, 400}, 1430, 875, visible, Rect(1112, 475, 320, 400)},
        {"anchor in the middle", {320, 400}, 700, 875, visible, Rect(540, 475, 320, 400)},
        {"too wide: centred", {1500, 400}, 100, 875, visible, Rect(-30, 475, 1500, 400)},
        {"too tall: pinned to the top", {320, 1000}, 700, 600, visible, Rect(540, -125, 320, 1000)},
        {"top above the visible frame", {320, 400}, 700, 2000, visible, Rect(540, 475, 320, 400)},
        {"top too low: raised above the margin", {320, 400}, 700, 100, visible, Rect(540, 8, 320, 400)},
        {"halves round away from zero", {301, 100}, -500, 500, Rect(-1000, 0, 1000, 875), Rect(-651, 400, 301, 100)},
        {"and up on the positive side", {301, 100}, 500, 500, visible, Rect(350, 400, 301, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::pinnedPanelFrame(c.size, c.midX, c.top, c.visible), c.expected)
            << c.what;
}
