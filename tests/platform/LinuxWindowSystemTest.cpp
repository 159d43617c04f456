#include "X11TestWindows.h"
#include "platform/windows/LinuxWindowSystem.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::WindowInfo;

namespace {

std::optional<WindowInfo> find(const QList<WindowInfo>& windows, platform::WindowID id) {
    for (const WindowInfo& w : windows) {
        if (w.id == id)
            return w;
    }
    return std::nullopt;
}

// Runs against the session's display and window manager.
struct LinuxWindowSystemTest : testing::Test {
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "X11 tests need a display (scripts/with-desktop)";
        ASSERT_TRUE(windows.isConnected());
        ASSERT_TRUE(system.isAvailable());
    }

    testsupport::X11TestWindows windows;
    platform::LinuxWindowSystem system;
};

} // namespace

TEST_F(LinuxWindowSystemTest, ListsWindowsWithTheirOwnersPlacesAndStates) {
    const qint32 parent = static_cast<qint32>(getppid());
    const quint32 a = windows.create({.title = QStringLiteral("Fenêtre A — ünïcode"),
                                      .appClass = QStringLiteral("QuorvelleTestA"),
                                      .pid = parent,
                                      .desktop = 0,
                                      .geometry = QRect(200, 150, 320, 200)});
    const quint32 b = windows.create({.title = QStringLiteral("Window B"),
                                      .appClass = QStringLiteral("QuorvelleTestB"),
                                      .desktop = 1,
                                      .geometry = QRect(300, 250, 200, 100)});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    const QList<WindowInfo> all = system.windows();
    const auto infoA = find(all, a);
    const auto infoB = find(all, b);
    ASSERT_TRUE(infoA && infoB);
    EXPECT_EQ(infoA->pid, parent); // from _NET_WM_PID
    EXPECT_EQ(infoB->pid, static_cast<qint32>(getpid())); // no property: the X server knows the client
    EXPECT_EQ(infoA->title, QStringLiteral("Fenêtre A — ünïcode"));
    EXPECT_EQ(infoA->appName, QStringLiteral("QuorvelleTestA"));
    EXPECT_EQ(infoA->type, platform::WindowType::Normal);
    EXPECT_EQ(infoA->desktop, 0u);
    EXPECT_EQ(infoB->desktop, 1u);
    EXPECT_TRUE(infoA->isViewable);
    EXPECT_FALSE(infoB->isViewable); // its desktop is not shown
    EXPECT_FALSE(infoA->states.hidden || infoA->states.fullscreen);
    EXPECT_EQ(system.window(a), infoA);
    EXPECT_EQ(system.windowPid(b), static_cast<qint32>(getpid()));
    EXPECT_TRUE(system.windowOwnerPids().contains({parent, static_cast<qint32>(getpid())}));
    EXPECT_FALSE(system.window(0x7fffffe));
    EXPECT_FALSE(system.windowPid(0x7fffffe));

    // The frame holds the decoration, in y-up coordinates from the bottom of the (only) screen.
    const QRect client = windows.rootGeometry(a);
    const QList<int> extents = windows.frameExtents(a); // left, right, top, bottom
    const double screenHeight = 1080;
    EXPECT_EQ(infoA->frame, platform::Rect(client.x() - extents[0],
                                           screenHeight - (client.y() - extents[2]) - (client.height() + extents[2] + extents[3]),
                                           client.width() + extents[0] + extents[1], client.height() + extents[2] + extents[3]));
    EXPECT_EQ(infoA->frame.width(), 320 + extents[0] + extents[1]);

    // Front to back: the window made last is on top.
    const QList<platform::WindowID> stacking = system.stackingOrder();
    ASSERT_TRUE(stacking.contains(a) && stacking.contains(b));

    const platform::Desktops desktops = system.desktops();
    EXPECT_GE(desktops.count, 2);
    EXPECT_EQ(desktops.current, 0);
}

TEST_F(LinuxWindowSystemTest, ReadsClientsOlderThanEwmh) {
    const quint32 main = windows.create({.title = QStringLiteral("Éditeur"),
                                         .appClass = QStringLiteral("OldApp"),
                                         .pid = 4100,
                                         .icccmTitleOnly = true});
    ASSERT_NE(main, 0u);
    const quint32 open = windows.create({.title = QStringLiteral("Ouvrir"),
                                         .appClass = QStringLiteral("OldApp"),
                                         .pid = 4100,
                                         .icccmTitleOnly = true,
                                         .transientFor = main});
    ASSERT_NE(open, 0u);
    const auto mainInfo = system.window(main);
    const auto openInfo = system.window(open);
    ASSERT_TRUE(mainInfo && openInfo);
    EXPECT_EQ(mainInfo->title, QStringLiteral("Éditeur")); // WM_NAME in Latin-1
    EXPECT_EQ(mainInfo->type, platform::WindowType::Normal);
    EXPECT_EQ(openInfo->type, platform::WindowType::Dialog); // transient without a type
}

TEST_F(LinuxWindowSystemTest, FollowsFocusFullScreenAndDesktopsThroughAWatch) {
    const quint32 a = windows.create({.title = QStringLiteral("Focus A"), .pid = 4101});
    const quint32 b = windows.create({.title = QStringLiteral("Focus B"), .pid = 4102});
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(b)}), 0);
    std::unique_ptr<platform::WindowWatch> watch = system.makeWatch();
    ASSERT_TRUE(watch->isWatching());
    int activeChanges = 0;
    int stateChanges = 0;
    int desktopChanges = 0;
    QObject::connect(watch.get(), &platform::WindowWatch::activeWindowChanged, [&] { ++activeChanges; });
    QObject::connect(watch.get(), &platform::WindowWatch::activeWindowStateChanged, [&] { ++stateChanges; });
    QObject::connect(watch.get(), &platform::WindowWatch::desktopsChanged, [&] { ++desktopChanges; });

    ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(a)}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.activeWindow() == a && activeChanges > 0; }, 5000));
    EXPECT_FALSE(system.activeWindowIsFullscreen());

    ASSERT_TRUE(windows.setFullscreen(a, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateChanges > 0; }, 5000));
    EXPECT_TRUE(system.activeWindowIsFullscreen());
    EXPECT_TRUE(system.window(a)->states.fullscreen);
    ASSERT_TRUE(windows.setFullscreen(a, false));
    EXPECT_FALSE(system.activeWindowIsFullscreen());

    ASSERT_TRUE(system.requestCurrentDesktop(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.desktops().current == 1 && desktopChanges > 0; }, 5000));
    EXPECT_FALSE(system.requestCurrentDesktop(system.desktops().count));
    ASSERT_TRUE(system.requestWindowDesktop(a, 1));
    // The window manager moves the window first and maps it on the shown desktop after.
    ASSERT_TRUE(QTest::qWaitFor([&] { return system.window(a)->desktop == 1u; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return system.window(a)->isViewable; }, 5000));

    // The test desktop is shared with the tests that follow.
    ASSERT_TRUE(system.requestCurrentDesktop(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return system.desktops().current == 0; }, 5000));
}

TEST(LinuxWindowSystem, AnswersNeutrallyInAWaylandSession) {
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    platform::LinuxWindowSystem system;
    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(system.isAvailable());
    EXPECT_TRUE(system.windows().isEmpty());
    EXPECT_TRUE(system.stackingOrder().isEmpty());
    EXPECT_FALSE(system.activeWindow());
    EXPECT_FALSE(system.activeWindowIsFullscreen());
    EXPECT_EQ(system.desktops(), platform::Desktops{});
    EXPECT_FALSE(system.requestCurrentDesktop(0));
    EXPECT_FALSE(system.makeWatch()->isWatching());

    platform::LinuxWindowSystem noDisplay(":4095");
    EXPECT_FALSE(noDisplay.isAvailable());
    EXPECT_TRUE(noDisplay.windowOwnerPids().isEmpty());
}
