#include "scratchpad/ScratchpadPanel.h"
#include "scratchpad/ScratchpadResizeSupport.h"
#include "scratchpad/ScratchpadSupport.h"

#include <gtest/gtest.h>

using namespace ScratchpadResizeSupport;
using platform::Point;
using platform::Rect;

TEST(ScratchpadResize, ZonesCornersWinOverEdges) {
    const platform::Size size{380, 300};
    const struct {
        Point at;
        std::optional<Zone> zone;
        bool hits;
    } cases[] = {
        {{3, 295}, Zone::topLeft, true},    // within 6 of the left and 12 of the top
        {{11, 289}, Zone::topLeft, true},   // the corner square reaches past the band
        {{378, 290}, Zone::topRight, true}, {{5, 5}, Zone::bottomLeft, true}, {{370, 11}, Zone::bottomRight, true},
        {{4, 150}, Zone::left, true},       {{376, 150}, Zone::right, true},  {{190, 296}, Zone::top, true},
        {{190, 2}, Zone::bottom, true},     {{7, 150}, std::nullopt, false},  // the interior reaches the content
        {{190, 150}, std::nullopt, false},  {{-1, 150}, Zone::left, false},   // outside the view
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zone(c.at, size), c.zone) << c.at.x << "," << c.at.y;
        EXPECT_EQ(hits(c.at, size), c.hits) << c.at.x << "," << c.at.y;
    }
}

TEST(ScratchpadResize, FramesFollowThePointerAndStopAtTheMinimum) {
    const Rect start{100, 100, 380, 300};
    const struct {
        Zone zone;
        double dx, dy;
        Rect expected;
    } cases[] = {
        {Zone::left, 500, 0, {200, 100, 280, 300}},  // the right edge stays where it was
        {Zone::left, -40, 0, {60, 100, 420, 300}},
        {Zone::right, -500, 0, {100, 100, 280, 300}},
        {Zone::bottom, 0, 200, {100, 180, 380, 220}}, // shrinks from below, the top stays
        {Zone::top, 0, -500, {100, 100, 380, 220}},
        {Zone::topRight, 30, 40, {100, 100, 410, 340}},
        {Zone::bottomLeft, -10, -10, {90, 90, 390, 310}},
        {Zone::bottomRight, -180, 180, {100, 180, 280, 220}}, // toward 200 × 100 stops at 280 × 220
        {Zone::topLeft, 0, 0, start},
    };
    for (const auto& c : cases) {
        const Rect r = resizedFrame(c.zone, start, c.dx, c.dy);
        EXPECT_EQ(r, c.expected) << int(c.zone) << " " << c.dx << "," << c.dy;
    }
}

TEST(ScratchpadResize, CursorAreas) {
    const auto areas = cursorRects({380, 300});
    ASSERT_EQ(areas.size(), 8);
    EXPECT_EQ(areas[0].rect, (Rect{0, 12, 6, 276}));
    EXPECT_EQ(areas[3].rect, (Rect{12, 0, 356, 6}));
    EXPECT_EQ(areas[7].cursor, Cursor::leftRight) << "corners show the left-right cursor";
    EXPECT_TRUE(cursorRects({24, 100}).isEmpty());
    EXPECT_EQ(zone({2, 2}, {24, 24}), Zone::bottomLeft) << "small borders still resize";
}

TEST(ScratchpadPanelRules, CentredOnTheVisibleFrame) {
    const Rect visible{0, 40, 1440, 860};
    const Rect frame = ScratchpadSupport::centeredPanelFrame({380, 300}, visible);
    EXPECT_EQ(frame, (Rect{530, 40 + (860 - 300) * 0.58, 380, 300}));
    // Too big to fit: 16 points from the bottom-left edges.
    EXPECT_EQ(ScratchpadSupport::centeredPanelFrame({2000, 1000}, visible), (Rect{16, 56, 2000, 1000}));
}

TEST(ScratchpadPanelRules, OnScreenKeyboardUnderThePointer) {
    platform::WindowInfo own;
    own.pid = 42;
    own.frame = {0, 0, 500, 500};
    own.isViewable = true;
    platform::WindowInfo keyboard = own;
    keyboard.pid = 7;
    keyboard.appName = QStringLiteral("Onboard");
    platform::WindowInfo editor = keyboard;
    editor.appName = QStringLiteral("Gedit");
    EXPECT_TRUE(ScratchpadPanel::isOnScreenKeyboard({own, keyboard, editor}, {10, 10}, 42)) << "our own windows are passed over";
    EXPECT_FALSE(ScratchpadPanel::isOnScreenKeyboard({editor, keyboard}, {10, 10}, 42)) << "only the topmost counts";
    EXPECT_FALSE(ScratchpadPanel::isOnScreenKeyboard({keyboard}, {600, 10}, 42));
}
