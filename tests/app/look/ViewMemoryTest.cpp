#include "app/look/ViewMemory.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// A window that closes gives its scene graph back a while later; caches are trimmed only once no
// window is left on screen, so an open window never loses what it draws with.
TEST(ViewMemory, ReleasesAfterAWindowHidesAndTrimsOnlyWithNoneOnScreen) {
    ViewMemory memory(50);
    QSignalSpy passes(&memory, &ViewMemory::released);
    QQuickWindow first;
    QQuickWindow second;
    for (QQuickWindow* window : {&first, &second}) {
        window->resize(120, 80);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    first.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes.count() == 1; }, 5000));
    EXPECT_FALSE(passes.takeFirst().at(0).toBool()) << "the second window is still on screen";

    second.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes.count() == 1; }, 5000));
    EXPECT_TRUE(passes.takeFirst().at(0).toBool());

    // Shown again, the window draws as before.
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const QImage frame = second.grabWindow();
    EXPECT_EQ(frame.size(), QSize(120, 80) * second.devicePixelRatio());
}
