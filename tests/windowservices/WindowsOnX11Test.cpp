#include "X11TestWindows.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/LinuxWindowSystem.h"
#include "windowservices/SpaceHopSupport.h"
#include "windowservices/SpaceWindowBridge.h"
#include "windowservices/WindowUseTracker.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using Ids = QList<platform::WindowID>;

namespace {

bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

bool activate(quint32 window) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}) == 0;
}

// The session's display and window manager, with windows of two made-up applications.
struct WindowsOnX11 : testing::Test {
    static constexpr qint32 appA = 4201;
    static constexpr qint32 appB = 4202;

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "X11 tests need a display (scripts/with-desktop)";
        ASSERT_TRUE(windows.isConnected());
        ASSERT_TRUE(system.isAvailable());
    }
    quint32 make(const QString& title, qint32 pid, quint32 desktop = 0) {
        return windows.create({.title = title, .pid = pid, .desktop = desktop});
    }

    testsupport::X11TestWindows windows;
    platform::LinuxWindowSystem system;
};

} // namespace

TEST_F(WindowsOnX11, TheUseOrderFollowsTheFocusAsItMoves) {
    const quint32 a1 = make(QStringLiteral("A one"), appA);
    const quint32 b1 = make(QStringLiteral("B one"), appB);
    const quint32 a2 = make(QStringLiteral("A two"), appA);
    ASSERT_TRUE(a1 && b1 && a2);
    ASSERT_TRUE(activate(a1));

    platform::SimUserDefaults defaults;
    WindowUseTracker tracker(system, defaults);
    tracker.start();
    // The watcher's thread reports the first reading when it has it.
    ASSERT_TRUE(eventually([&] { return tracker.apps().value(0) == appA && tracker.windows().value(0) == a1; }));

    ASSERT_TRUE(activate(b1)); // another application
    ASSERT_TRUE(eventually([&] { return tracker.windows().mid(0, 2) == Ids({b1, a1}); }));
    EXPECT_EQ(tracker.apps().mid(0, 2), (QList<qint32>{appB, appA}));

    ASSERT_TRUE(activate(a2));
    ASSERT_TRUE(eventually([&] { return tracker.windows().mid(0, 3) == Ids({a2, b1, a1}); }));
    EXPECT_EQ(tracker.apps().mid(0, 2), (QList<qint32>{appA, appB}));

    ASSERT_TRUE(activate(a1)); // within the same application
    ASSERT_TRUE(eventually([&] { return tracker.windows().mid(0, 3) == Ids({a1, a2, b1}); }));

    const QList<WindowUseOrder::Entry> entries{{b1, appB}, {a2, appA}, {a1, appA}};
    EXPECT_EQ(tracker.order(entries, system.stackingOrder()), (QList<qsizetype>{2, 1, 0}));

    windows.destroy(b1); // application B's last window: it has quit
    ASSERT_TRUE(eventually([&] { return !tracker.apps().contains(appB); }));
}

TEST_F(WindowsOnX11, AFullScreenWindowInFrontHidesThePanel) {
    const quint32 a = make(QStringLiteral("Film"), appA);
    ASSERT_TRUE(a);
    ASSERT_TRUE(activate(a));
    EXPECT_FALSE(system.activeWindowIsFullscreen());
    ASSERT_TRUE(windows.setFullscreen(a, true));
    EXPECT_TRUE(system.activeWindowIsFullscreen());
    const quint32 other = make(QStringLiteral("Notes"), appB);
    ASSERT_TRUE(activate(other));
    EXPECT_FALSE(system.activeWindowIsFullscreen()); // the full-screen window is no longer in front
}

TEST_F(WindowsOnX11, DesktopsAreSpaces) {
    const quint32 here = make(QStringLiteral("Here"), appA, 0);
    const quint32 there = make(QStringLiteral("There"), appB, 2);
    ASSERT_TRUE(here && there);
    SpaceWindowBridge bridge(system);
    ASSERT_TRUE(bridge.canResolveSpaces());
    const auto topology = bridge.topology();
    ASSERT_TRUE(topology);
    EXPECT_EQ(topology->visibleSpaces(), QSet<quint64>{1});
    EXPECT_EQ(bridge.spaces(there), QList<quint64>{3});
    EXPECT_TRUE(bridge.isParkedOnHiddenSpace(there));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(here));
    EXPECT_EQ(bridge.isWindowOrderedIn(there), true);

    // A journey of two steps to the right, one desktop at a time.
    for (int step = 0; step < 2; ++step) {
        const auto now = bridge.topology();
        const auto steps = SpaceHopSupport::arrowSteps(now->orderedSpacesPerDisplay(), now->visibleSpaces(), 3);
        ASSERT_EQ(steps, 2 - step);
        ASSERT_TRUE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::right));
        ASSERT_TRUE(eventually([&] { return system.desktops().current == step + 1; }));
    }
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(there));

    EXPECT_TRUE(bridge.moveToVisibleSpace(here, {0, 0}));
    ASSERT_TRUE(eventually([&] { return bridge.spaces(here) == QList<quint64>{3}; }));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(here));
}
