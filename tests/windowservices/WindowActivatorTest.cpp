#include "platform/core/SimClock.h"
#include "platform/windows/SimWindowSystem.h"
#include "windowservices/SpaceHop.h"
#include "windowservices/SwitcherWindowMinimizeRestore.h"
#include "windowservices/WindowActivator.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

using platform::Rect;
using platform::WindowID;
using platform::WindowInfo;

namespace {

constexpr qint32 ownPid = 1;

WindowInfo window(WindowID id, qint32 pid, quint32 desktop = 0) {
    WindowInfo w;
    w.id = id;
    w.pid = pid;
    w.title = QStringLiteral("Window %1").arg(id);
    w.desktop = desktop;
    w.frame = Rect(100, 100, 400, 300);
    return w;
}

SwitcherItem item(WindowID id, qint32 pid, bool fullscreen = false) {
    return SwitcherItem::window(id, QStringLiteral("Window %1").arg(id), QStringLiteral("App"), pid, std::nullopt,
                                true, false, false, fullscreen, Rect(100, 100, 400, 300));
}

struct ActivatorFixture : testing::Test {
    ActivatorFixture() {
        sim.setDesktopCount(4);
        sim.setCurrentDesktop(0);
        WindowActivator::Services services;
        services.windowSystem = &sim;
        services.clock = &clock;
        services.ownPID = ownPid;
        services.isRunning = [this](qint32 pid) { return !gone.contains(pid); };
        services.watchProcessExit = [this](qint32 pid, std::function<void()> exited) {
            if (gone.contains(pid))
                return false;
            exits.insert(pid, std::move(exited));
            return true;
        };
        activator = std::make_unique<WindowActivator>(services);
    }

    int count(const QString& request) const { return static_cast<int>(sim.requestLog().count(request)); }
    void settle() { QCoreApplication::processEvents(); }

    platform::SimWindowSystem sim;
    platform::SimClock clock;
    QSet<qint32> gone;
    QHash<qint32, std::function<void()>> exits;
    std::unique_ptr<WindowActivator> activator;
};

} // namespace

TEST_F(ActivatorFixture, AWindowComesForwardWithTheFocusAndItsSourceStaysBehindIt) {
    sim.addWindow(window(21, 20));
    sim.addWindow(window(11, 10));
    sim.setActiveWindow(21);
    sim.clearRequestLog();
    activator->activate(item(11, 10), true, false, 20, std::nullopt, 21, std::nullopt);
    EXPECT_EQ(sim.activeWindow(), std::optional<WindowID>(11));
    const QStringList log = sim.requestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("activate 11")));
    // The source is raised right behind the target.
    EXPECT_GT(log.lastIndexOf(QStringLiteral("raise 11")), log.lastIndexOf(QStringLiteral("raise 21")));
    EXPECT_EQ(sim.stackingOrder().mid(0, 2), (QList<WindowID>{11, 21}));
    // The one follow-up pass finds the target focused in front and stops.
    sim.clearRequestLog();
    clock.advance(0.2);
    EXPECT_TRUE(sim.requestLog().isEmpty());
}

TEST_F(ActivatorFixture, PassesOfAnOlderActivationDoNothing) {
    sim.addWindow(window(21, 20));
    sim.addWindow(window(11, 10));
    activator->activate(item(11, 10, true), true, false);
    clock.advance(0.05);
    activator->activate(item(21, 20), false, false);
    sim.clearRequestLog();
    clock.advance(1.0);
    EXPECT_EQ(count(QStringLiteral("activate 11")), 0);
    EXPECT_EQ(sim.activeWindow(), std::optional<WindowID>(21));

    // Alone, the full-screen passes run at 0.18, 0.38 and 0.68 s while the user stays.
    activator->activate(item(11, 10, true), true, false);
    sim.clearRequestLog();
    clock.advance(0.17);
    EXPECT_EQ(count(QStringLiteral("activate 11")), 0);
    clock.advance(0.6);
    EXPECT_EQ(count(QStringLiteral("activate 11")), 3);
}

TEST_F(ActivatorFixture, AnApplicationLeftFromFullScreenIsActivatedAgainThreeTimes) {
    sim.addWindow(window(11, 10));
    sim.addWindow(window(21, 20));
    activator->activate(SwitcherItem::appOnly(QStringLiteral("App"), 10, false), true, false);
    sim.clearRequestLog();
    clock.advance(1.0);
    EXPECT_EQ(count(QStringLiteral("activate 11")), 0);

    activator->activate(SwitcherItem::appOnly(QStringLiteral("App"), 10, false), true, true);
    sim.clearRequestLog();
    clock.advance(1.0);
    EXPECT_EQ(count(QStringLiteral("activate 11")), 3);
}

TEST_F(ActivatorFixture, AWindowOnAnotherDesktopIsReachedByStepsWhenActivationDoesNotGoThere) {
    sim.addWindow(window(31, 10, 2));
    sim.addWindow(window(11, 10, 0)); // the application shows a window here already
    activator->activate(item(31, 10), false, false);
    EXPECT_TRUE(activator->spaceHop().isTravelling());
    for (int i = 0; i < 60 && activator->spaceHop().isTravelling(); ++i)
        clock.advance(0.05);
    EXPECT_EQ(activator->spaceHop().stepsTaken(), 2);
    EXPECT_EQ(sim.desktops().current, std::optional<int>(2));
    EXPECT_EQ(sim.activeWindow(), std::optional<WindowID>(31));
}

TEST_F(ActivatorFixture, AMinimizedWindowIsRestoredAndFocused) {
    sim.addWindow(window(11, 10));
    sim.addWindow(window(21, 20));
    sim.requestMinimize(11);
    activator->activate(item(11, 10), false, false);
    EXPECT_FALSE(sim.window(11)->states.hidden);
    EXPECT_EQ(sim.activeWindow(), std::optional<WindowID>(11));
    EXPECT_FALSE(activator->spaceHop().isTravelling());
}

TEST_F(ActivatorFixture, MinimizingTheTargetSoonAfterBringsTheSourceBack) {
    sim.addWindow(window(21, 20));
    sim.addWindow(window(11, 10));
    sim.setActiveWindow(21);
    activator->activate(item(11, 10), false, false, 20, std::nullopt, 21, std::nullopt);
    ASSERT_NE(activator->pendingMinimizeRestore(), nullptr);
    sim.requestMinimize(11);
    settle();
    EXPECT_TRUE(activator->pendingMinimizeRestore()->minimizeIntentObserved());
    clock.advance(0.6);
    settle();
    EXPECT_EQ(sim.activeWindow(), std::optional<WindowID>(21));
    EXPECT_EQ(activator->pendingMinimizeRestore(), nullptr);
}

TEST_F(ActivatorFixture, ATargetThatStartedMinimizedCountsAsMinimizedOnlyAfterItWasSeenRestored) {
    sim.addWindow(window(21, 20));
    sim.addWindow(window(11, 10));
    sim.setActiveWindow(21);
    sim.requestMinimize(11);
    settle();
    sim.setRefusesRequests(11, true); // the window manager has not caught up with the restore yet
    activator->activate(item(11, 10), false, false, 20, std::nullopt, 21, std::nullopt);
    ASSERT_NE(activator->pendingMinimizeRestore(), nullptr);
    sim.addWindow(window(31, 20)); // any notice while the target still reads minimized
    settle();
    EXPECT_FALSE(activator->pendingMinimizeRestore()->minimizeIntentObserved());

    sim.setRefusesRequests(11, false);
    sim.requestActivation(11); // it catches up
    settle();
    sim.requestMinimize(11);
    settle();
    EXPECT_TRUE(activator->pendingMinimizeRestore()->minimizeIntentObserved());
}

TEST_F(ActivatorFixture, APendingCloseTriesForFourSecondsThenReportsFailure) {
    WindowInfo hidden = window(11, 10);
    hidden.states.hidden = true;
    sim.addWindow(hidden);
    sim.setRefusesRequests(11, true);
    std::optional<bool> outcome;
    SwitcherItem target = item(11, 10);
    target.isAppHidden = true;
    activator->closeWindowIncludingHiddenState(target, [&](bool closed) { outcome = closed; });
    ASSERT_NE(activator->pendingWindowClose(), nullptr);
    clock.advance(3.9);
    EXPECT_FALSE(outcome);
    clock.advance(0.3);
    EXPECT_EQ(outcome, std::optional(false));
    EXPECT_EQ(activator->pendingWindowClose(), nullptr);
}

TEST_F(ActivatorFixture, AHiddenApplicationIsHiddenAgainAfterItsWindowClosesUnlessTheUserTookItUp) {
    for (bool userActivates : {false, true}) {
        SCOPED_TRACE(userActivates);
        for (WindowID id : {11u, 12u}) {
            WindowInfo w = window(id, 10);
            w.states.hidden = true;
            sim.addWindow(w);
        }
        sim.setRefusesRequests(11, true);
        std::optional<bool> outcome;
        SwitcherItem target = item(11, 10);
        target.isAppHidden = true;
        activator->closeWindowIncludingHiddenState(target, [&](bool closed) { outcome = closed; });
        // Revealed: the application's windows are back.
        EXPECT_FALSE(sim.window(12)->states.hidden);
        settle();
        if (userActivates)
            activator->activate(item(12, 10), false, false);
        settle();
        clock.advance(0.25);
        sim.setRefusesRequests(11, false);
        clock.advance(0.2);
        ASSERT_EQ(outcome, std::optional(true));
        EXPECT_FALSE(sim.window(11));
        EXPECT_EQ(sim.window(12)->states.hidden, !userActivates);
        sim.removeWindow(12);
    }
}

TEST_F(ActivatorFixture, AnEndedProcessTakesItsActivationGenerationWithIt) {
    sim.addWindow(window(11, 10));
    activator->activate(item(11, 10), false, false);
    const quint64 first = activator->activationGeneration();
    EXPECT_EQ(activator->activationGeneration(10), std::optional(first));
    ASSERT_TRUE(exits.contains(10));
    exits.take(10)();
    EXPECT_FALSE(activator->activationGeneration(10));
    // A process that is already gone keeps no entry for a later one with its number.
    gone.insert(40);
    activator->activate(SwitcherItem::appOnly(QStringLiteral("Gone"), 40, false), false, false);
    EXPECT_FALSE(activator->activationGeneration(40));
}

TEST_F(ActivatorFixture, ClosesAWindowAtOnceAndMinimizesOnlyWhatIsNotMinimized) {
    sim.addWindow(window(11, 10, 2));
    EXPECT_TRUE(activator->setWindowMinimized(true, 11, 10));
    EXPECT_TRUE(activator->setWindowMinimized(true, 11, 10));
    EXPECT_EQ(count(QStringLiteral("minimize 11")), 1);
    std::optional<bool> outcome;
    activator->closeWindowIncludingHiddenState(item(11, 10), [&](bool closed) { outcome = closed; });
    EXPECT_EQ(outcome, std::optional(true));
    EXPECT_FALSE(sim.window(11));
    EXPECT_EQ(activator->pendingWindowClose(), nullptr);
}
