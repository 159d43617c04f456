#include "platform/ui/LinuxScreens.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <gtest/gtest.h>

using namespace platform;

TEST(LinuxScreens, DescribesTheWindowSystemsScreensPrimaryFirst) {
    LinuxScreens screens;
    const QList<Screen> all = screens.screens();
    ASSERT_EQ(all.size(), QGuiApplication::screens().size());
    ASSERT_FALSE(all.isEmpty());
    const QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(all.first().name, primary->name());
    EXPECT_EQ(all.first().frame, Rect(0, 0, primary->geometry().width(), primary->geometry().height()));
    EXPECT_NE(all.first().displayID, 0u);
    EXPECT_TRUE(screens.isStillAttached(all.first()));
    EXPECT_EQ(screens.withMenuBar()->name, primary->name());
    ASSERT_TRUE(screens.mainScreen());
}
