#include "TestEnvironment.h"
#include "app/statusitem/StatusItemController.h"
#include "app/statusitem/StatusItemRecovery.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/SimClock.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimDialogService.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

const QString stillHiddenBody =
    "The icon was rebuilt, but the desktop did not give it a visible spot. The menu bar is probably out of room: "
    "remove some menu bar icons (or close apps with long menus) and try again.";

// The lines of the "menubar" log while it lives.
class MenubarLog {
public:
    MenubarLog() : m_previous(qInstallMessageHandler(&MenubarLog::handle)) { s_lines.clear(); }
    ~MenubarLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }
    // The reason of each line ("post-update appeared", "settling" ...).
    QStringList reasons() const {
        QStringList out;
        for (const QString& line : s_lines)
            out << line.mid(7, line.indexOf(" window=") - 7);
        return out;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (qstrcmp(context.category, "quorvelle.menubar") == 0 && type == QtInfoMsg)
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

platform::Bundle bundle(const QString& version, bool developer = false) {
    return platform::Bundle(developer ? "com.quorvelle.utils.dev" : "com.quorvelle.utils",
                            {{"CFBundleShortVersionString", version}}, {});
}

// One 1440 x 900 screen; every item the controller makes gets `placement` as its frame, so a test
// decides where the desktop puts the icon (nowhere: no frame).
struct Fixture {
    explicit Fixture(const QString& version = "2.15.1", bool developer = false)
        : recovery(clock, screens, defaults, dialogs, session, bundle(version, developer)) {
        recovery.statusController = [this] { return &controller; };
        recovery.mouseButtonsPressed = [this] {
            ++checks; // asked once by every check that gets this far
            return mousePressed;
        };
    }

    std::optional<Rect> placement = Rect(1300, 876, 24, 24);
    int itemsMade = 0;
    int checks = 0;
    bool mousePressed = false;
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    platform::SimScreens screens;
    platform::SimDialogService dialogs;
    platform::SimSessionActivity session;
    MenubarLog log;
    StatusItemController controller{[this] {
                                        auto item = std::make_unique<platform::SimStatusItem>();
                                        item->setFrame(placement);
                                        ++itemsMade;
                                        return item;
                                    },
                                    defaults, clock};
    StatusItemRecovery recovery;

    platform::SimStatusItem* item() { return static_cast<platform::SimStatusItem*>(controller.mainItem()); }
};

} // namespace

TEST(StatusItemRecovery, TheWatchStartsOnlyAfterAnUpgradeOfAReleaseBuild) {
    struct Case {
        std::optional<QString> previous;
        QString current;
        bool developer;
        bool starts;
    } cases[] = {
        {"2.15.0", "2.15.1", false, true},
        {"v2.15.0", "2.15.1", false, true},
        {"2.15.1-beta.3", "2.15.1", false, true},
        {"2.15.1", "2.15.1", false, false},
        {"2.16.0", "2.15.1", false, false},
        {std::nullopt, "2.15.1", false, false},
        {"", "2.15.1", false, false},
        {"beta", "2.15.1", false, false},
        {"2.15.0", "dev", false, false},
        {"2.15.0", "2.15.1", true, false},
    };
    for (const Case& c : cases) {
        Fixture f(c.current, c.developer);
        f.recovery.recoverStatusItemAfterUpdate(c.previous);
        f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
        const QStringList expected = c.starts ? QStringList{"post-update appeared"} : QStringList{};
        EXPECT_EQ(f.log.reasons(), expected) << c.previous.value_or("none").toStdString() << " → "
                                             << c.current.toStdString() << (c.developer ? " (developer)" : "");
    }
}

TEST(StatusItemRecovery, AnIconInPlaceIsLoggedAtTheFirstCheckAndNothingElseHappens) {
    Fixture f;
    f.placement = Rect(1300.7, 876.5, 24.9, 22.2);
    f.controller.recreateStatusItem();
    f.itemsMade = 0;
    f.recovery.recoverStatusItemAfterUpdate("2.15.0");
    f.clock.advance(0.79);
    EXPECT_TRUE(f.log.lines().isEmpty());
    f.clock.advance(0.01);
    EXPECT_EQ(f.log.lines(), QStringList{"reshow post-update appeared window=true frame=1300,876 24x22 visible=true "
                                         "screens=1440x900 organizer=none"});
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
    f.clock.advance(60);
    EXPECT_EQ(f.checks, 1);
    EXPECT_EQ(f.itemsMade, 0);
}

TEST(StatusItemRecovery, AHiddenIconIsMadeAgainOnceWithinAtMost24Checks) {
    Fixture f;
    f.placement.reset();
    f.controller.recreateStatusItem();
    f.itemsMade = 0;
    f.recovery.recoverStatusItemAfterUpdate("2.15.0");

    f.clock.advance(12 * 0.8 - 0.05);
    EXPECT_EQ(f.itemsMade, 0);
    f.clock.advance(0.1);
    EXPECT_EQ(f.checks, 12);
    EXPECT_EQ(f.itemsMade, 1);
    f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
    EXPECT_EQ(f.checks, 24);
    EXPECT_EQ(f.itemsMade, 1);
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
    // An item without a frame is logged with zeros.
    EXPECT_EQ(f.log.lines(),
              (QStringList{"reshow post-update recreating window=false frame=0,0 0x0 visible=true screens=1440x900 organizer=none",
                           "reshow post-update still hidden window=false frame=0,0 0x0 visible=true screens=1440x900 organizer=none"}));
}

TEST(StatusItemRecovery, AnIconThatComesWithTheNewItemEndsTheWatch) {
    Fixture f;
    f.placement.reset();
    f.controller.recreateStatusItem();
    f.placement = Rect(1300, 876, 24, 24); // the desktop places the next item
    f.recovery.recoverStatusItemAfterUpdate("2.15.0");
    f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
    EXPECT_EQ(f.log.reasons(), (QStringList{"post-update recreating", "post-update appeared"}));
    EXPECT_EQ(f.checks, 13);
}

TEST(StatusItemRecovery, EachStopConditionEndsTheWatchSilentlyAndForGood) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> apply;
    } cases[] = {
        {"the item was replaced", [](Fixture& f) { f.controller.recreateStatusItem(); }},
        {"terminating", [](Fixture& f) { f.recovery.isTerminating = [] { return true; }; }},
        {"popover shown", [](Fixture& f) { f.recovery.isPopoverShown = [] { return true; }; }},
        {"context menu open",
         [](Fixture& f) {
             f.item()->setMenuProvider([] { return platform::Menu(); });
             f.item()->click(platform::StatusItem::MouseButton::Right);
         }},
        {"item not visible", [](Fixture& f) { f.item()->setVisible(false); }},
        {"mouse button held", [](Fixture& f) { f.mousePressed = true; }},
        {"past the deadline", [](Fixture& f) { f.clock.setNow(f.clock.now().addSecs(31)); }},
        {"icon hidden by choice", [](Fixture& f) { f.defaults.setValue(DefaultsKey::menuBarHideIconWithMetrics, true); }},
        {"screens changed",
         [](Fixture& f) {
             f.screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, 0, 1440, 900)),
                                   platform::SimScreens::makeScreen(2, Rect(1440, 0, 1920, 1080))});
         }},
        {"panel out of sight", [](Fixture& f) { f.recovery.menuBarHidden = [] { return true; }; }},
        {"session switched out", [](Fixture& f) { f.session.setActive(false); }},
        {"screen locked", [](Fixture& f) { f.session.setLocked(true); }},
        {"session unknown", [](Fixture& f) { f.session.setState(std::nullopt); }},
        {"organiser running", [](Fixture& f) { f.recovery.runningMenuBarManager = [] { return QString("Bartender"); }; }},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.placement.reset();
        f.controller.recreateStatusItem();
        f.recovery.recoverStatusItemAfterUpdate("2.15.0");
        f.clock.advance(0.8 * 3); // three checks find nothing yet
        c.apply(f);
        const int made = f.itemsMade;
        f.clock.advance(0.8);
        EXPECT_EQ(f.clock.pendingTimers(), 0u) << c.what;
        // Lifting the condition does not bring the watch back.
        f.mousePressed = false;
        f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
        EXPECT_EQ(f.itemsMade, made) << c.what;
        EXPECT_TRUE(f.log.lines().isEmpty()) << c.what << ": " << f.log.lines().join(" | ").toStdString();
    }
}

TEST(StatusItemRecovery, TheWatchStandsAsideWhileAReshowRuns) {
    Fixture f;
    f.placement.reset();
    f.recovery.reshowStatusItem();
    // The watch takes the item the reshow made, which stays the main item for a while.
    f.recovery.recoverStatusItemAfterUpdate("2.15.0");
    f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
    EXPECT_EQ(f.checks, 0);
}

TEST(StatusItemRecovery, IconOnScreen) {
    struct Case {
        const char* what;
        std::optional<Rect> frame;
        bool visible;
        bool trayWithoutFrames;
        bool onScreen;
    } cases[] = {
        {"in the menu-bar band", Rect(1300, 876, 24, 24), true, false, true},
        {"below the band", Rect(1300, 400, 24, 24), true, false, false},
        {"on no screen", Rect(3000, 876, 24, 24), true, false, false},
        {"hidden", Rect(1300, 876, 24, 24), false, false, false},
        {"no frame", std::nullopt, true, false, false},
        {"no frame from a host that never tells", std::nullopt, true, true, true},
        {"hidden, host never tells", std::nullopt, false, true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.item()->setFrame(c.frame);
        f.item()->setVisible(c.visible);
        f.recovery.trayShowsItemsWithoutFrames = [&] { return c.trayWithoutFrames; };
        EXPECT_EQ(f.recovery.iconIsOnScreen(), c.onScreen) << c.what;
    }
    Fixture none;
    none.recovery.statusController = [] { return nullptr; };
    EXPECT_FALSE(none.recovery.iconIsOnScreen());
}

TEST(StatusItemRecovery, AReshowSwitchesTheHidingSettingsOffAndRunsOnceAtATime) {
    Fixture f;
    f.placement.reset();
    f.controller.recreateStatusItem();
    f.itemsMade = 0;
    f.defaults.applyChanges({{DefaultsKey::menuBarHideIconWithMetrics, true}, {DefaultsKey::notchHidesMenuBarIcon, true}});
    f.recovery.reshowStatusItem();
    EXPECT_FALSE(f.defaults.boolValue(DefaultsKey::menuBarHideIconWithMetrics));
    EXPECT_FALSE(f.defaults.boolValue(DefaultsKey::notchHidesMenuBarIcon));
    EXPECT_TRUE(f.recovery.isReshowingStatusItem());
    EXPECT_EQ(f.itemsMade, 1);

    // A second request only switches the settings off again.
    f.defaults.setValue(DefaultsKey::notchHidesMenuBarIcon, true);
    f.clock.advance(0.4);
    f.recovery.reshowStatusItem();
    EXPECT_FALSE(f.defaults.boolValue(DefaultsKey::notchHidesMenuBarIcon));
    EXPECT_EQ(f.itemsMade, 1);

    // The desktop gives the item a place: the next check sees it.
    f.item()->setFrame(Rect(1300, 876, 24, 24));
    f.clock.advance(0.4);
    EXPECT_EQ(f.log.reasons(), QStringList{"appeared"});
    EXPECT_FALSE(f.recovery.isReshowingStatusItem());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
}

TEST(StatusItemRecovery, AnItemWithoutAFrameSettlesThenMovesToANewIdentityThenTheUserIsTold) {
    Fixture f;
    f.placement.reset();
    f.recovery.reshowStatusItem();
    // 8 settling waits, then 6 attempts: the 14th check resets the placement.
    f.clock.advance(14 * 0.8 - 0.05);
    EXPECT_EQ(f.itemsMade, 2);
    f.clock.advance(0.1);
    EXPECT_EQ(f.itemsMade, 3);
    EXPECT_EQ(f.defaults.integerValue(DefaultsKey::statusItemPlacementGeneration), 1);
    f.clock.advance(14 * 0.8);
    EXPECT_FALSE(f.recovery.isReshowingStatusItem());
    EXPECT_EQ(f.clock.pendingTimers(), 0u);

    QStringList expected(8, "settling");
    expected << "resetting placement" << QStringList(8, "settling") << "still hidden";
    EXPECT_EQ(f.log.reasons(), expected);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.messages().first().title, "The icon is still hidden");
    EXPECT_EQ(f.dialogs.messages().first().text, stillHiddenBody); // no organiser on Linux
}

TEST(StatusItemRecovery, AFailedReshowNamesTheOrganiserOrTheSystemsRefusal) {
    const QString disallowed =
        "The desktop is keeping Quorvelle out of the menu bar. Open the desktop’s settings, find the status icons or "
        "system tray, and allow Quorvelle’s icon. The icon appears as soon as it is allowed.";
    struct Case {
        std::optional<QString> organizer;
        StatusItemRecovery::MenuBarAllowance allowance;
        QStringList reasons;
        QString text;
    } cases[] = {
        {"Bartender", StatusItemRecovery::MenuBarAllowance::Unknown, {"resetting placement", "still hidden"},
         stillHiddenBody + "\n\nBartender is open and may be keeping the icon in its hidden section. Look for "
                           "Quorvelle there, or set Bartender to always show Quorvelle."},
        {std::nullopt, StatusItemRecovery::MenuBarAllowance::Disallowed, {"disallowed by system"}, disallowed},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.placement = Rect(1300, 400, 24, 24); // a frame, but out of the menu bar: nothing to settle
        f.recovery.runningMenuBarManager = [&] { return c.organizer; };
        f.recovery.menuBarAllowance = [&] { return c.allowance; };
        f.recovery.reshowStatusItem();
        f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
        EXPECT_EQ(f.log.reasons(), c.reasons);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages().first().text, c.text);
        EXPECT_FALSE(f.recovery.isReshowingStatusItem());
    }
}

TEST(StatusItemRecovery, ASettingThatHidesTheIconAgainEndsTheReshowQuietly) {
    Fixture f;
    f.placement.reset();
    f.recovery.reshowStatusItem();
    f.clock.advance(0.8 * 2);
    f.defaults.setValue(DefaultsKey::menuBarHideIconWithMetrics, true);
    f.clock.advance(StatusItemRecovery::postUpdateWatchSeconds);
    EXPECT_FALSE(f.recovery.isReshowingStatusItem());
    EXPECT_EQ(f.log.reasons(), QStringList(2, "settling"));
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}
