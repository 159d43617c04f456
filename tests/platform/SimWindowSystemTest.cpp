#include "platform/windows/SimWindowSystem.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

using platform::WindowInfo;

namespace {
WindowInfo window(platform::WindowID id, qint32 pid, std::optional<quint32> desktop = 0) {
    WindowInfo w;
    w.id = id;
    w.pid = pid;
    w.desktop = desktop;
    return w;
}
} // namespace

TEST(SimWindowSystem, BehavesAsAWindowManagerWould) {
    platform::SimWindowSystem sim;
    sim.setDesktopCount(2);
    sim.addWindow(window(1, 10));
    sim.addWindow(window(2, 20));
    sim.addWindow(window(3, 30, 1));
    sim.addWindow(window(4, 40, WindowInfo::allDesktops));
    EXPECT_EQ(sim.stackingOrder(), (QList<platform::WindowID>{4, 3, 2, 1}));
    EXPECT_EQ(sim.activeWindow(), 4u); // a new window on screen takes the focus

    sim.setActiveWindow(1);
    EXPECT_EQ(sim.stackingOrder().first(), 1u);
    EXPECT_FALSE(sim.window(3)->isViewable);
    EXPECT_TRUE(sim.window(4)->isViewable);

    platform::WindowStates minimized;
    minimized.hidden = true;
    sim.setWindowStates(1, minimized);
    EXPECT_FALSE(sim.window(1)->isViewable);
    EXPECT_EQ(sim.activeWindow(), 4u);
    sim.removeWindow(4);
    EXPECT_EQ(sim.activeWindow(), 2u);
    EXPECT_TRUE(sim.requestCurrentDesktop(1));
    EXPECT_EQ(sim.activeWindow(), 3u);
    EXPECT_FALSE(sim.requestCurrentDesktop(2));
    EXPECT_TRUE(sim.requestWindowDesktop(2, 1));
    EXPECT_EQ(sim.window(2)->desktop, 1u);
    EXPECT_EQ(sim.windowOwnerPids(), (QSet<qint32>{10, 20, 30}));

    sim.setAvailable(false);
    EXPECT_TRUE(sim.windows().isEmpty());
    EXPECT_FALSE(sim.activeWindow());
    EXPECT_EQ(sim.desktops(), platform::Desktops{});
    EXPECT_FALSE(sim.requestCurrentDesktop(0));
}

TEST(SimWindowSystem, WatchesAreToldOfChangesLater) {
    platform::SimWindowSystem sim;
    sim.addWindow(window(1, 10));
    sim.addWindow(window(2, 20));
    auto watch = sim.makeWatch();
    EXPECT_TRUE(watch->isWatching());
    QStringList told;
    QObject::connect(watch.get(), &platform::WindowWatch::activeWindowChanged, [&] { told << "active"; });
    QObject::connect(watch.get(), &platform::WindowWatch::activeWindowStateChanged, [&] { told << "state"; });
    QObject::connect(watch.get(), &platform::WindowWatch::clientListChanged, [&] { told << "clients"; });
    QObject::connect(watch.get(), &platform::WindowWatch::desktopsChanged, [&] { told << "desktops"; });

    sim.setActiveWindow(1);
    platform::WindowStates full;
    full.fullscreen = true;
    sim.setWindowStates(1, full);
    EXPECT_TRUE(sim.activeWindowIsFullscreen());
    sim.setWindowStates(2, {}); // unchanged, and not the focused window
    sim.addWindow(window(3, 30)); // takes the focus
    sim.setDesktopCount(3);
    EXPECT_TRUE(told.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(told.join(' '), "active state clients active desktops");
}

TEST(SimWindowSystem, AnswersWindowRequestsAsAnEwmhWindowManager) {
    platform::SimWindowSystem sim;
    sim.setDesktopCount(2);
    sim.addWindow(window(1, 10));
    WindowInfo away = window(2, 20, 1);
    away.states.hidden = true;
    sim.addWindow(away);
    // Activation shows the window's desktop, restores, raises and focuses it.
    EXPECT_TRUE(sim.requestActivation(2));
    EXPECT_EQ(sim.desktops().current, std::optional(1));
    EXPECT_FALSE(sim.window(2)->states.hidden);
    EXPECT_EQ(sim.activeWindow(), 2u);
    // Focus needs a window on screen.
    EXPECT_FALSE(sim.requestFocus(1));
    EXPECT_TRUE(sim.requestMinimize(2));
    EXPECT_TRUE(sim.window(2)->states.hidden);
    EXPECT_NE(sim.activeWindow(), std::optional<platform::WindowID>(2));
    // A window that asks its user first stays; a refused request is not sent at all.
    sim.setKeepsOpenOnClose(1, true);
    EXPECT_TRUE(sim.requestClose(1));
    EXPECT_TRUE(sim.window(1));
    sim.setRefusesRequests(2, true);
    EXPECT_FALSE(sim.requestClose(2));
    sim.setRefusesRequests(2, false);
    EXPECT_TRUE(sim.requestClose(2));
    EXPECT_FALSE(sim.window(2));
    EXPECT_FALSE(sim.requestClose(99));
    EXPECT_EQ(sim.requestLog(), (QStringList{"activate 2", "minimize 2", "close 1", "close 2"}));
    EXPECT_EQ(sim.mappingOrder(), (QList<platform::WindowID>{1}));
}
