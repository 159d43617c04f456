#include "platform/core/SimClock.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Fixture {
    SimClock clock;
    LinuxScreens screens;
    LinuxPopoverWindow popover{clock, screens};
    QRect primary = QGuiApplication::primaryScreen()->geometry();
    // A 24-point tray item at Qt (400, 0), in global y-up coordinates.
    Rect trayItem = Rect(400, primary.height() - 24, 24, 24);
};
} // namespace

TEST(LinuxPopoverWindow, OpensFramelessBelowTheTrayItem) {
    Fixture f;
    QSignalSpy willShow(&f.popover, &PopoverWindow::willShow);
    f.popover.show(f.trayItem, false);
    QQuickWindow* w = f.popover.quickWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_TRUE(f.popover.isShown());
    EXPECT_EQ(willShow.count(), 1);
    EXPECT_EQ(w->geometry(), QRect(412 - 166, 24, 332, 220));
    EXPECT_EQ(f.popover.frame(), Rect(246, f.primary.height() - 244, 332, 220));
    EXPECT_TRUE(w->flags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f.popover.contentRoot()->size(), QSizeF(332, 220));

    // At the right end of the screen it stays on the screen, off its edge.
    const Rect rightEnd(f.primary.width() - 30, f.primary.height() - 24, 24, 24);
    f.popover.show(rightEnd, false);
    EXPECT_EQ(willShow.count(), 1) << "a move, not a second show";
    EXPECT_EQ(w->geometry(), QRect(f.primary.width() - 332 - 8, 24, 332, 220));

    // A tray at the bottom: the window stands on the item.
    f.popover.show(Rect(400, 0, 24, 24), false);
    EXPECT_EQ(w->geometry(), QRect(246, f.primary.height() - 24 - 220, 332, 220));

    // A bigger panel is placed again under the same item.
    f.popover.show(f.trayItem, false);
    f.popover.setContentSize({400, 300});
    EXPECT_EQ(w->geometry(), QRect(212, 24, 400, 300));
}

TEST(LinuxPopoverWindow, EscapeIsReportedAndClosingHidesTheWindow) {
    Fixture f;
    QSignalSpy escape(&f.popover, &PopoverWindow::escapePressed);
    QSignalSpy willClose(&f.popover, &PopoverWindow::willClose);
    QSignalSpy didClose(&f.popover, &PopoverWindow::didClose);
    f.popover.show(f.trayItem, false);
    QQuickWindow* w = f.popover.quickWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(escape.count(), 1);
    ASSERT_TRUE(f.popover.currentEvent());
    EXPECT_EQ(f.popover.currentEvent()->windowNumber, f.popover.windowNumber());

    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 30));
    ASSERT_TRUE(f.popover.currentEvent());
    EXPECT_EQ(f.popover.currentEvent()->type, WindowEvent::Type::LeftMouseUp);
    EXPECT_EQ(f.popover.currentEvent()->locationInWindow, (Point{10, 190}));

    f.popover.close(true);
    EXPECT_EQ(willClose.count(), 1);
    EXPECT_TRUE(f.popover.isShown()) << "fading";
    ASSERT_TRUE(didClose.wait(2000));
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_FALSE(w->isVisible());

    // The window manager's close asks first.
    f.popover.shouldClose = [] { return false; };
    f.popover.show(f.trayItem, false);
    w->close();
    EXPECT_TRUE(f.popover.isShown());
    f.popover.shouldClose = [] { return true; };
    f.popover.close(false);
    EXPECT_EQ(didClose.count(), 2);
    EXPECT_FALSE(w->isVisible());
}
