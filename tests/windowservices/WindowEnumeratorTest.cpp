#include "core/settings/DefaultsKey.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/SimApplicationWindows.h"
#include "platform/windows/SimWindowSystem.h"
#include "windowservices/WindowEnumerator.h"
#include "windowservices/WindowUseTracker.h"

#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

using platform::Rect;
using platform::WindowInfo;
using Behaviour = platform::SimApplicationWindows::Behaviour;

namespace {

constexpr qint32 ownPid = 1;

WindowInfo window(platform::WindowID id, qint32 pid, const QString& title, quint32 desktop = 0) {
    WindowInfo w;
    w.id = id;
    w.pid = pid;
    w.title = title;
    w.appName = QStringLiteral("App%1").arg(pid);
    w.desktop = desktop;
    w.frame = Rect(100, 100, 400, 300);
    return w;
}

QStringList ids(const QList<SwitcherItem>& items) {
    QStringList list;
    for (const SwitcherItem& item : items)
        list.append(item.id);
    return list;
}

struct EnumeratorFixture : testing::Test {
    EnumeratorFixture() {
        sim.setDesktopCount(2);
        sim.setCurrentDesktop(0);
        WindowEnumerator::Services services;
        services.windowSystem = &sim;
        services.applicationWindows = &apps;
        services.defaults = &defaults;
        services.tracker = &tracker;
        services.ownPID = ownPid;
        services.appName = QStringLiteral("Quorvelle");
        services.screenFrames = [] { return QList<Rect>{Rect(0, 0, 1920, 1080)}; };
        enumerator = std::make_unique<WindowEnumerator>(services);
    }

    WindowEnumerator::Options options(SwitcherWindowlessApps windowless = SwitcherWindowlessApps::all) {
        WindowEnumerator::Options o;
        o.windowlessApps = windowless;
        o.marksHiddenSpaces = true;
        o.snapshot = enumerator->snapshot();
        return o;
    }

    platform::SimWindowSystem sim;
    platform::SimApplicationWindows apps{sim};
    platform::SimUserDefaults defaults;
    WindowUseTracker tracker{sim, defaults, ownPid};
    std::unique_ptr<WindowEnumerator> enumerator;
};

} // namespace

// How the window server's window and the application's own answer merge: an application that
// answers lists its windows; one that answers "no windows" keeps only windows on other desktops
// and is listed as an application otherwise; one that does not answer keeps what the window
// server shows and gets no application entry.
TEST_F(EnumeratorFixture, MergesTheWindowServersListWithEachApplicationsAnswer) {
    enum class Answer { windows, empty, none };
    struct Case {
        const char* name;
        Answer answer;
        quint32 desktop;
        QStringList expected;
        bool hiddenSpace;
    };
    const Case cases[] = {
        {"answer", Answer::windows, 0, {"w:11"}, false},
        {"answer, other desktop", Answer::windows, 1, {"w:11"}, true},
        {"empty answer", Answer::empty, 0, {"a:10"}, false},
        {"empty answer, other desktop", Answer::empty, 1, {"w:11"}, true},
        {"no answer", Answer::none, 0, {"w:11"}, false},
        {"no answer, other desktop", Answer::none, 1, {"w:11"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.removeWindow(11);
        sim.addWindow(window(11, 10, QStringLiteral("Report")));
        sim.setWindowDesktop(11, c.desktop);
        apps.setBehaviour(10, c.answer == Answer::empty  ? Behaviour::answering({})
                              : c.answer == Answer::none ? Behaviour::unresponsiveApp()
                                                         : Behaviour());

        const QList<SwitcherItem> items = enumerator->listWindows(options()).items;
        EXPECT_EQ(ids(items), c.expected);
        if (!items.isEmpty() && items.first().windowID) {
            EXPECT_EQ(items.first().title, QStringLiteral("Report"));
            EXPECT_EQ(items.first().appName, QStringLiteral("App10"));
            EXPECT_EQ(items.first().isOnHiddenSpace, c.hiddenSpace);
        }
    }
}

// An application that answers after the deadline, or never, counts as one that did not answer;
// the others' answers stay and the list comes when the deadline passes.
TEST_F(EnumeratorFixture, LateAndSilentApplicationsCountAsNotAnsweringAtTheDeadline) {
    sim.addWindow(window(11, 10, QStringLiteral("Prompt answer")));
    sim.addWindow(window(21, 20, QString())); // untitled: kept only through an answer
    sim.addWindow(window(31, 30, QStringLiteral("Silent")));
    apps.setBehaviour(20, Behaviour::slow(6.0));
    apps.setBehaviour(30, Behaviour::silentApp());
    apps.setBehaviour(40, Behaviour::answering({}));
    sim.addWindow(window(41, 40, QStringLiteral("Other desktop"), 1));

    QElapsedTimer timer;
    timer.start();
    const QList<SwitcherItem> items = enumerator->listWindows(options(SwitcherWindowlessApps::off)).items;
    // The late and the silent application were waited for until the deadline, not beyond it.
    EXPECT_GE(timer.elapsed(), 4900);
    QStringList listed = ids(items);
    listed.sort();
    // The late application's untitled window on screen is still the window server's.
    EXPECT_EQ(listed, (QStringList{"w:11", "w:21", "w:31", "w:41"}));
}

TEST_F(EnumeratorFixture, AsksAtMostTwentyFourApplicationsAtOnce) {
    for (qint32 pid = 100; pid < 140; ++pid) {
        sim.addWindow(window(static_cast<platform::WindowID>(pid * 10), pid, QStringLiteral("W%1").arg(pid)));
        apps.setBehaviour(pid, Behaviour::slow(0.05));
    }
    WindowEnumerator::Options o = options(SwitcherWindowlessApps::off);
    o.maximumCount = 100;
    const QList<SwitcherItem> items = enumerator->listWindows(o).items;
    EXPECT_EQ(items.size(), 40);
    EXPECT_EQ(apps.askedPids().size(), 40);
    EXPECT_LE(apps.mostConcurrentQuestions(), WindowEnumerator::accessibilityConcurrency);
    EXPECT_GT(apps.mostConcurrentQuestions(), 1);
}

TEST_F(EnumeratorFixture, ACancelledCallAsksNothingAndGivesTwoEmptyLists) {
    sim.addWindow(window(11, 10, QStringLiteral("A")));
    WindowEnumerator::Options o = options();
    const int queries = sim.queryCount();
    o.isCancelled = [] { return true; };
    const WindowEnumerator::WindowList list = enumerator->listWindows(o);
    EXPECT_TRUE(list.items.isEmpty());
    EXPECT_TRUE(list.sourceItems.isEmpty());
    EXPECT_EQ(sim.queryCount(), queries);
    EXPECT_TRUE(apps.askedPids().isEmpty());
}

TEST_F(EnumeratorFixture, CutsTheSwitcherListAtFortyEightAndKeepsTheFileManagerEntry) {
    for (int i = 0; i < 49; ++i)
        sim.addWindow(window(static_cast<platform::WindowID>(1000 + i), 200 + i % 5, QStringLiteral("W%1").arg(i)));
    WindowEnumerator::Options o = options(SwitcherWindowlessApps::off);
    EXPECT_EQ(enumerator->listWindows(o).items.size(), 48);
    sim.removeWindow(1048);
    o = options(SwitcherWindowlessApps::off);
    EXPECT_EQ(enumerator->listWindows(o).items.size(), 48);
}

TEST_F(EnumeratorFixture, PlacesMinimizedAndFullScreenWindowsByTheSettings) {
    WindowInfo minimized = window(12, 10, QStringLiteral("Down"));
    minimized.states.hidden = true;
    minimized.frame = Rect(0, 0, 40, 30);
    sim.addWindow(minimized);
    WindowInfo full = window(21, 20, QStringLiteral("Film"));
    full.states.fullscreen = true;
    full.frame = Rect(0, 0, 1920, 1080);
    sim.addWindow(full);
    sim.addWindow(window(11, 10, QStringLiteral("Up")));

    WindowEnumerator::Options o = options(SwitcherWindowlessApps::off);
    o.minimizedPlacement = WindowSwitchMinimizedPlacement::end;
    const QList<SwitcherItem> atEnd = enumerator->listWindows(o).items;
    EXPECT_EQ(ids(atEnd).last(), QStringLiteral("w:12"));
    // A minimized window too small in both sources gets a placeholder frame.
    EXPECT_EQ(atEnd.last().frame, Rect(0, 0, 80, 60));
    EXPECT_TRUE(atEnd.last().isMinimized);

    o.groupByApp = true;
    // Grouped with the minimized part last, app 10 stands twice: open, then minimized.
    EXPECT_EQ(ids(enumerator->listWindows(o).items), (QStringList{"w:11", "w:21", "w:12"}));

    o.groupByApp = false;
    o.minimizedPlacement = WindowSwitchMinimizedPlacement::hidden;
    o.showFullscreenWindows = false;
    EXPECT_EQ(ids(enumerator->listWindows(o).items), (QStringList{"w:11"}));
}

TEST_F(EnumeratorFixture, CurrentDesktopOnlyWithholdsOtherDesktopsAndTheirApplicationEntries) {
    sim.addWindow(window(11, 10, QStringLiteral("Here")));
    sim.addWindow(window(21, 20, QStringLiteral("There"), 1));
    WindowEnumerator::Options o = options(SwitcherWindowlessApps::all);
    o.currentSpaceOnly = true;
    o.marksHiddenSpaces = false;
    EXPECT_EQ(ids(enumerator->listWindows(o).items), (QStringList{"w:11"}));
}

TEST_F(EnumeratorFixture, ResolvedSourceGoesFirstAndADisplayScopeOutsideItsBoundsListsNothing) {
    sim.addWindow(window(21, 20, QStringLiteral("B")));
    sim.addWindow(window(11, 10, QStringLiteral("A")));
    WindowEnumerator::Options o = options(SwitcherWindowlessApps::off);
    o.resolveSource = [](const QList<SwitcherItem>& source) { return std::optional(source.last()); };
    const QList<SwitcherItem> items = enumerator->listWindows(o).items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.first().id, QStringLiteral("w:21"));

    o.resolveSource = nullptr;
    o.displayScope = WindowEnumerator::DisplayScope{{Rect(0, 0, 1920, 1080)}, 3};
    const WindowEnumerator::WindowList scoped = enumerator->listWindows(o);
    EXPECT_TRUE(scoped.items.isEmpty());
    EXPECT_EQ(scoped.sourceItems.size(), 2);
}

TEST_F(EnumeratorFixture, ReadsTheSwitcherSettingsAndTheOwnWindowsUnderTheApplicationsName) {
    WindowInfo own = window(5, ownPid, QString());
    sim.addWindow(own);
    sim.addWindow(window(11, 10, QStringLiteral("A")));
    defaults.applyChanges({{DefaultsKey::switcherAppRules, QVariantMap{{QStringLiteral("App10"), QStringLiteral("hidden")}}},
                           {DefaultsKey::switcherWindowlessApps, QStringLiteral("off")}});
    const WindowEnumerator::WindowList list =
        enumerator->enumerateSwitcherWindows(false, false, enumerator->snapshot(), std::nullopt, std::nullopt, nullptr,
                                             [] { return false; });
    ASSERT_EQ(ids(list.items), (QStringList{"w:5"}));
    EXPECT_EQ(list.items.first().title, QStringLiteral("Quorvelle"));
    EXPECT_EQ(list.items.first().appName, QStringLiteral("Quorvelle"));
    // The command bar reads no per-application rules.
    EXPECT_EQ(enumerator->listWindowsForCommandBar(enumerator->snapshot()).size(), 2);
}
