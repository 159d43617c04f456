#include "platform/ui/LinuxScreens.h"
#include "platform/ui/SimScreens.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Two screens stacked vertically: the main one at the origin and a second one above it.
void stack(SimScreens& s) {
    s.setScreens({SimScreens::makeScreen(1, Rect(0, 0, 1440, 900)), SimScreens::makeScreen(2, Rect(0, 900, 1920, 1080))});
}
} // namespace

TEST(Screens, WithMouseFollowsTheMouseInRectangleEdgeRule) {
    struct Case {
        Point mouse;
        std::optional<quint32> expected;
    } cases[] = {
        {{100, 100}, 1u},
        {{100, 900}, 1u},   // the top edge of the lower screen belongs to it
        {{100, 900.5}, 2u},
        {{0, 500}, 1u},     // the left edge is inside
        {{1440, 500}, 1u},  // the right edge is not: off every screen, so the main screen
        {{100, 0}, 1u},     // the bottom edge is not inside: main screen again
        {{5000, 5000}, 1u}, // off every screen
    };
    SimScreens screens;
    stack(screens);
    for (const Case& c : cases) {
        screens.setMouseLocation(c.mouse);
        ASSERT_EQ(screens.withMouse()->displayID, c.expected) << c.mouse.x << "," << c.mouse.y;
    }
    screens.setMainIndex(1);
    screens.setMouseLocation({5000, 5000});
    EXPECT_EQ(screens.withMouse()->displayID, 2u);
}

TEST(Screens, MenuBarScreenAndPointerVisibleFrameFallbacks) {
    SimScreens screens;
    screens.setScreens({SimScreens::makeScreen(7, Rect(-1920, 0, 1920, 1080)), SimScreens::makeScreen(8, Rect(0, 0, 1440, 900))});
    EXPECT_EQ(screens.withMenuBar()->displayID, 8u);
    screens.setScreens({SimScreens::makeScreen(7, Rect(-1920, 10, 1920, 1080)), SimScreens::makeScreen(8, Rect(0, 20, 1440, 900))});
    EXPECT_EQ(screens.withMenuBar()->displayID, 7u); // none at the origin: the first screen

    screens.setMouseLocation({100, 100});
    EXPECT_EQ(screens.pointerVisibleFrame(), Rect(0, 20, 1440, 875));

    QSignalSpy changed(&screens, &Screens::screensChanged);
    screens.setScreens({});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(screens.withMenuBar());
    EXPECT_FALSE(screens.withMouse());
    EXPECT_EQ(screens.pointerVisibleFrame(), Rect(0, 0, 1440, 900));
}

TEST(Screens, IsStillAttachedComparesDisplayNumbers) {
    SimScreens screens;
    stack(screens);
    const Screen upper = screens.screens().at(1);
    EXPECT_TRUE(screens.isStillAttached(upper));
    screens.setScreens({screens.screens().first()});
    EXPECT_FALSE(screens.isStillAttached(upper));
    Screen anonymous = screens.screens().first();
    anonymous.displayID = 0;
    EXPECT_FALSE(screens.isStillAttached(anonymous));
}

TEST(LinuxScreens, ConvertsQtCoordinatesToGlobalYUpCoordinates) {
    // Primary 1920x1080 at Qt (0, 0); a 1280x1024 screen to its right, top-aligned.
    const QRect primary(0, 0, 1920, 1080);
    EXPECT_EQ(LinuxScreens::toGlobal(QRectF(0, 0, 1920, 1080), primary), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(LinuxScreens::toGlobal(QRectF(1920, 0, 1280, 1024), primary), Rect(1920, 56, 1280, 1024));
    // A 30-pixel panel at the top of the primary screen leaves a visible frame below it.
    EXPECT_EQ(LinuxScreens::toGlobal(QRectF(0, 30, 1920, 1050), primary), Rect(0, 0, 1920, 1050));
    EXPECT_EQ(LinuxScreens::toGlobal(QPointF(10, 0), primary), (Point{10, 1080}));

    // A primary screen that is not at Qt's origin still sits at the global origin.
    const QRect shifted(1280, 200, 1920, 1080);
    EXPECT_EQ(LinuxScreens::toGlobal(QRectF(shifted), shifted), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(LinuxScreens::toGlobal(QRectF(0, 0, 1280, 1024), shifted), Rect(-1280, 256, 1280, 1024));

    for (const Rect& r : {Rect(5, 7, 100, 50), Rect(-1280, 256, 1280, 1024)})
        EXPECT_EQ(LinuxScreens::toGlobal(LinuxScreens::toQt(r, shifted), shifted), r);
}
