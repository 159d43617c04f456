#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/hud/OverlayPanel.h"
#include "app/hud/QuickToolHUD.h"
#include "platform/core/LinuxClock.h"
#include "platform/ui/LinuxScreens.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

// On the real X11 screen the toast is where the HUD put it, and gone after its fade.
TEST_F(ViewTest, AToastAppearsOnTheRealScreenAndGoesAgain) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    platform::LinuxClock clock;
    platform::LinuxScreens screens;
    QuickToolHUD hud(clock, screens, engine.get());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage before = screen->grabWindow(0).toImage();

    hud.show(QStringLiteral("eye.fill"), QStringLiteral("Screenshot copied"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hud.panel()));
    const QRect placed = hud.panel()->geometry();
    const QPoint middle(placed.left() + 6, placed.center().y());

    // Once faded in, the middle of the panel shows the toast's light material, not what was there.
    QImage during;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        during = screen->grabWindow(0).toImage();
        return qGray(during.pixel(middle)) > 200;
    }, 2000));
    QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
    during.save(QStringLiteral(QUORVELLE_RENDER_DIR "/hud-toast-on-screen.png"));
    EXPECT_NE(during.pixel(middle), before.pixel(middle));
    EXPECT_EQ(placed.center().x(), screen->availableGeometry().center().x());
    EXPECT_EQ(placed.top(), screen->availableGeometry().top() + 24);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !hud.panel()->isVisible(); }, 4000));
    // The compositor-less screen shows what was under the panel again once the window is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->grabWindow(0).toImage().pixel(middle) == before.pixel(middle); },
                                2000));
}
