#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/SimWindowSystem.h"
#include "windowservices/WindowUseTracker.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <limits>

using platform::WindowInfo;
using Ids = QList<platform::WindowID>;
using Pids = QList<qint32>;

namespace {

constexpr qint32 ownPid = 1;

WindowInfo appWindow(platform::WindowID id, std::optional<qint32> pid, platform::WindowType type = platform::WindowType::Normal) {
    WindowInfo w;
    w.id = id;
    w.pid = pid;
    w.type = type;
    w.desktop = 0;
    w.frame = platform::Rect(0, 0, 400, 300);
    return w;
}

bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

// A tracker over a simulated window system holding, front to back, window 1 of app 10, window 2
// of app 20, window 3 of app 10, a dock of app 30 and a minimized window 4 of app 40.
struct TrackerFixture : testing::Test {
    TrackerFixture() {
        sim.addWindow([] {
            WindowInfo w = appWindow(4, 40);
            w.states.hidden = true;
            return w;
        }());
        sim.addWindow(appWindow(90, 30, platform::WindowType::Dock));
        sim.addWindow(appWindow(3, 10));
        sim.addWindow(appWindow(2, 20));
        sim.addWindow(appWindow(1, 10));
        sim.setActiveWindow(1);
        defaults.applyChanges({{QStringLiteral("featureAvailable.switcher"), true}});
    }

    platform::SimWindowSystem sim;
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker{sim, defaults, ownPid};
};

} // namespace

TEST_F(TrackerFixture, RunsWhileTheSwitcherOrWindowLayoutIsInstalled) {
    defaults.applyChanges({{QStringLiteral("featureAvailable.switcher"), false},
                           {QStringLiteral("featureAvailable.windowLayout"), false}});
    tracker.syncWithFeatures();
    EXPECT_FALSE(tracker.isStarted());
    defaults.applyChanges({{QStringLiteral("featureAvailable.windowLayout"), true}});
    tracker.syncWithFeatures();
    EXPECT_TRUE(tracker.isStarted());
    EXPECT_EQ(tracker.apps(), Pids{10});
    tracker.syncWithFeatures(); // running: left alone
    EXPECT_EQ(tracker.apps(), Pids{10});
    defaults.applyChanges({{QStringLiteral("featureAvailable.windowLayout"), false}});
    tracker.syncWithFeatures();
    EXPECT_FALSE(tracker.isStarted());
    EXPECT_TRUE(tracker.apps().isEmpty());
}

TEST_F(TrackerFixture, StartSeedsFromTheFrontmostAppAndTheStackingOrder) {
    tracker.start();
    EXPECT_EQ(tracker.apps(), Pids{10});
    // The watcher seeds from the on-screen ordinary windows and reads app 10's focused window.
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));
    EXPECT_EQ(tracker.apps(), (Pids{10, 20}));
    EXPECT_EQ(tracker.rank(20), 1);
    EXPECT_EQ(tracker.rank(30), std::numeric_limits<qint64>::max());
}

TEST_F(TrackerFixture, FollowsTheFocusAcrossAndWithinApps) {
    tracker.start();
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));

    sim.setActiveWindow(2); // another app: an activation, then its focused window
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({2, 1, 3}); }));
    EXPECT_EQ(tracker.apps(), (Pids{20, 10}));

    sim.setActiveWindow(3);
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({3, 2, 1}); }));
    EXPECT_EQ(tracker.apps(), (Pids{10, 20}));

    sim.setActiveWindow(1); // the same app: read again at once
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 3, 2}); }));
    EXPECT_EQ(tracker.apps(), (Pids{10, 20}));

    const QList<WindowUseOrder::Entry> entries{{3, 10}, {std::nullopt, 40}, {2, 20}, {1, 10}};
    EXPECT_EQ(tracker.order(entries, {2, 1, 3}), (QList<qsizetype>{3, 0, 2, 1}));
}

TEST_F(TrackerFixture, OwnActivationDuringAHandOffIsNoUse) {
    bool handingOff = true;
    tracker.setHandOffProbe([&] { return handingOff; });
    tracker.start();
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));
    tracker.applicationActivated(ownPid);
    EXPECT_EQ(tracker.apps(), (Pids{10, 20}));
    handingOff = false;
    tracker.applicationActivated(ownPid);
    EXPECT_EQ(tracker.apps(), (Pids{ownPid, 10, 20}));
}

TEST_F(TrackerFixture, AQuitAppLeavesTheAppHistoryAtOnceAndItsWindowsAtTheNextReconcile) {
    tracker.start();
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));
    sim.removeWindow(2);
    ASSERT_TRUE(eventually([&] { return tracker.apps() == Pids({10}); }));
    EXPECT_EQ(tracker.windows(), (Ids{1, 2, 3}));
    const QUuid revision = tracker.historyRevision();
    tracker.reconcile({1, 3}, WindowUseTracker::frontToBack(sim), sim.windowOwnerPids(), revision);
    EXPECT_EQ(tracker.windows(), (Ids{1, 3}));
    EXPECT_EQ(tracker.apps(), (Pids{10}));
}

TEST(WindowUseTracker, RecordsSwitches) {
    platform::SimWindowSystem sim;
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker(sim, defaults, ownPid);
    tracker.recordSwitch(9, 20, 5); // not running: nothing
    EXPECT_TRUE(tracker.windows().isEmpty());
    tracker.start();
    tracker.recordSwitch(9, 20, 5);
    EXPECT_EQ(tracker.windows(), (Ids{9, 5}));
    tracker.recordSwitch(std::nullopt, 60, 5);
    EXPECT_EQ(tracker.windows(), (Ids{5, 9}));
    // The chosen app's placeholder leads the focus history, the start window behind it.
    const QList<WindowUseOrder::Entry> entries{{9, 20}, {5, 50}, {std::nullopt, 60}};
    EXPECT_EQ(tracker.order(entries, {}), (QList<qsizetype>{2, 1, 0}));
    EXPECT_TRUE(tracker.apps().isEmpty()); // left to the activation that follows
}

TEST_F(TrackerFixture, AStaleListingPrunesTheHistoriesButNotTheFocusHistory) {
    tracker.start();
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));
    sim.setActiveWindow(2);
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({2, 1, 3}); }));
    const QList<WindowUseOrder::Entry> entries{{1, 10}, {2, 20}};

    tracker.reconcile({1, 3}, {}, {10}, QUuid::createUuid());
    EXPECT_EQ(tracker.windows(), (Ids{1, 3}));
    EXPECT_EQ(tracker.apps(), Pids{10});
    EXPECT_EQ(tracker.order(entries, {}), (QList<qsizetype>{1, 0})); // window 2 still known as used

    tracker.reconcile({1, 3}, {}, {10}, tracker.historyRevision());
    EXPECT_EQ(tracker.order(entries, {}), (QList<qsizetype>{0, 1}));
}

TEST_F(TrackerFixture, StopAndStartInOneTurnBeginsAgainFromTheFrontmostApp) {
    tracker.start();
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2, 3}); }));
    sim.setActiveWindow(2);
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({2, 1, 3}); }));
    tracker.stop();
    EXPECT_TRUE(tracker.windows().isEmpty());
    EXPECT_TRUE(tracker.apps().isEmpty());
    tracker.start();
    EXPECT_EQ(tracker.apps(), Pids{20});
    // A new watcher seeds once the old one has ended.
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({2, 1, 3}); }));
    EXPECT_EQ(tracker.apps(), (Pids{20, 10}));
}

TEST(WindowUseTracker, FrontToBackListsOnScreenOrdinaryWindowsAndEachAppOnce) {
    QList<WindowInfo> windows;
    auto add = [&](platform::WindowID id, qint32 pid, bool viewable, platform::WindowType type) {
        WindowInfo w = appWindow(id, pid, type);
        w.isViewable = viewable;
        windows.append(w);
    };
    add(1, 10, true, platform::WindowType::Normal);
    add(2, 30, true, platform::WindowType::Dock);
    add(3, 20, true, platform::WindowType::Dialog);
    add(4, 10, true, platform::WindowType::Normal);
    add(5, 40, false, platform::WindowType::Normal);
    add(6, 50, true, platform::WindowType::Menu);
    windows[3].states.above = true; // kept above the others: not an ordinary layer
    add(7, 10, true, platform::WindowType::Normal);
    EXPECT_EQ(WindowUseTracker::frontToBack(windows), (WindowUseTracker::FrontToBack{{1, 3, 7}, {10, 20}}));
}

// Window 1 of app 10 has the focus but tells no owner yet; window 2 of app 20 lies in front.
struct UnreadableFocusFixture : testing::Test {
    UnreadableFocusFixture() {
        sim.addWindow(appWindow(1, std::nullopt));
        sim.addWindow(appWindow(2, 20));
        sim.setActiveWindow(1);
        sim.raise(2);
        tracker.start();
    }
    // The watcher has seeded and has nothing to read: the next query is the activation's.
    bool seeded() { return eventually([&] { return tracker.windows() == Ids({2, 1}); }); }

    platform::SimWindowSystem sim;
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker{sim, defaults, ownPid};
};

TEST_F(UnreadableFocusFixture, RetriesTheReadWhileTheFocusedWindowCannotBeRead) {
    ASSERT_TRUE(seeded());
    const int before = sim.queryCount();
    tracker.applicationActivated(10);
    // Two failed reads (each asks for the active window and its owner), then the owner is known.
    ASSERT_TRUE(eventually([&] { return sim.queryCount() >= before + 4; })) << sim.queryCount() - before;
    sim.setWindowPid(1, 10);
    ASSERT_TRUE(eventually([&] { return tracker.windows() == Ids({1, 2}); }));
}

TEST_F(UnreadableFocusFixture, GivesUpAfterThreeRetries) {
    ASSERT_TRUE(seeded());
    const int before = sim.queryCount();
    tracker.applicationActivated(10);
    // The first read and three retries, 0.2, 0.6 and 1.2 s after the activation.
    ASSERT_TRUE(eventually([&] { return sim.queryCount() >= before + 8; }));
    QTest::qWait(1500);
    EXPECT_EQ(sim.queryCount(), before + 8);
    EXPECT_EQ(tracker.windows(), (Ids{2, 1}));
}

TEST_F(TrackerFixture, AReadThatTurnsLateLandsBehindTheNewerActivation) {
    tracker.start();
    // The first read has recorded app 10's window: nothing more is asked until the next activation.
    const QUuid started = tracker.historyRevision();
    ASSERT_TRUE(eventually([&] { return tracker.historyRevision() != started; }));
    sim.setAnswerDelay(0.3);
    const int before = sim.queryCount();
    tracker.applicationActivated(10);
    // Once the slow read for app 10 has asked, app 20 becomes the current activation.
    ASSERT_TRUE(eventually([&] { return sim.queryCount() > before; }));
    tracker.applicationActivated(20);
    const QUuid revision = tracker.historyRevision();
    ASSERT_TRUE(eventually([&] { return tracker.historyRevision() != revision; }));
    EXPECT_EQ(tracker.windows().first(), 1u);
    const QList<WindowUseOrder::Entry> entries{{1, 10}, {2, 20}};
    EXPECT_EQ(tracker.order(entries, {}), (QList<qsizetype>{1, 0}));
}
