#include "TestEnvironment.h"
#include "app/services/AppInfo.h"
#include "app/startup/AppDelegate.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "platform/Platform.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimStatusItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

using platform::StatusItem;

namespace {

struct Fixture {
    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    AppDelegate delegate{platform, defaults, clock};
    QStringList log;
    int quits = 0;

    Fixture() { delegate.setQuitHandler([this] { ++quits; }); }

    std::function<void()> record(const QString& name) {
        return [this, name] { log << name; };
    }

    // Every step records its name; the status controller is made for real on a simulated item.
    void recordEverything() {
        AppLifecycle& l = delegate.lifecycle();
        const std::pair<LaunchStep, const char*> launch[] = {
            {LaunchStep::setActivationPolicy, "activationPolicy"},
            {LaunchStep::applyAppearance, "appearance"},
            {LaunchStep::observeKeyboardLayout, "keyboardLayout"},
            {LaunchStep::becomeNotificationDelegate, "notificationDelegate"},
            {LaunchStep::setAccessibilityTimeout, "accessibilityTimeout"},
            {LaunchStep::prepareFirstRunAvailability, "firstRunAvailability"},
            {LaunchStep::repairLoginItem, "loginItem"},
            {LaunchStep::restoreDisplaysLeftOff, "displaysLeftOff"},
            {LaunchStep::installMainMenu, "mainMenu"},
            {LaunchStep::installHorizontalWheelScrolling, "wheelScrolling"},
            {LaunchStep::resetCollapsedPanelSections, "collapsedSections"},
            {LaunchStep::provideShelfStatusItemFrame, "shelfFrame"},
            {LaunchStep::postKeepAwakeEndNotices, "keepAwakeEndNotice"},
            {LaunchStep::recoverSystemShortcuts, "systemShortcuts"},
            {LaunchStep::bindKeepAwakeHotKey, "keepAwakeHotKey"},
            {LaunchStep::recoverKeepAwake, "keepAwakeRecovery"},
            {LaunchStep::recoverFanControl, "fanControlRecovery"},
            {LaunchStep::startFeatures, "features"},
            {LaunchStep::probeBatteryCapacity, "batteryProbe"},
            {LaunchStep::startAutomaticUpdateChecks, "updateChecks"},
            {LaunchStep::observeActivation, "activationObserver"},
            {LaunchStep::subscribePermissionsAndLanguage, "subscriptions"},
        };
        for (const auto& [step, name] : launch)
            l.at(step, record(QString::fromLatin1(name)));
        l.atBundleMigration([this] {
            log << "bundleMigration";
            return false;
        });
        delegate.parts().makeStatusController = [this] {
            log << "statusController";
            return std::make_unique<StatusItemController>([this] { return platform.makeStatusItem(); }, defaults,
                                                          clock);
        };
        delegate.parts().makePopover = [this]() -> std::unique_ptr<PopoverController> {
            log << "popover";
            return nullptr;
        };
        l.at(IntroductionStep::showOnboarding, [this](const QString&) { log << "onboarding"; });
        l.at(IntroductionStep::considerBrightnessPrompt, [this](const QString&) { log << "brightnessPrompt"; });
        delegate.parts().recoverStatusItemAfterUpdate = [this](const QString& previous) {
            log << "statusItemRecovery:" + previous;
        };
        l.at(IntroductionStep::runIntroductionChain, [this](const QString&) { log << "introductions"; });

        const std::pair<ShutdownStep, const char*> stops[] = {
            {ShutdownStep::restoreBorrowedInputSource, "inputSource"}, {ShutdownStep::stopIsland, "island"},
            {ShutdownStep::restoreDisplays, "displays"}, {ShutdownStep::stopExtraBrightness, "extraBrightness"},
            {ShutdownStep::stopNetworkMonitoring, "networkMonitoring"}, {ShutdownStep::stopLinkCleaner, "linkCleaner"},
            {ShutdownStep::stopFocusFollowsMouse, "focusFollowsMouse"},
            {ShutdownStep::stopWindowMaximizer, "windowMaximizer"}, {ShutdownStep::suspendWindowLayout, "windowLayout"},
            {ShutdownStep::suspendKeyboardDebounce, "keyboardDebounce"},
            {ShutdownStep::suspendMouseClickDebounce, "mouseClickDebounce"},
            {ShutdownStep::suspendTextSnippets, "textSnippets"}, {ShutdownStep::suspendSuperKey, "superKey"},
            {ShutdownStep::suspendSwitcher, "switcher"}, {ShutdownStep::suspendMouseButtonShortcuts, "mouseButtons"},
            {ShutdownStep::suspendMiddleClick, "middleClick"}, {ShutdownStep::suspendScrollInverter, "scrollInverter"},
            {ShutdownStep::suspendSmoothScroll, "smoothScroll"},
            {ShutdownStep::stopMouseAcceleration, "mouseAcceleration"},
            {ShutdownStep::suspendMouseNavigation, "mouseNavigation"}, {ShutdownStep::stopDockPreview, "dockPreview"},
            {ShutdownStep::stopSoundOutputSwitcher, "outputSwitcher"},
            {ShutdownStep::stopPreciseVolume, "preciseVolume"}, {ShutdownStep::stopMixer, "mixer"},
            {ShutdownStep::restoreFanControl, "fanControl"}, {ShutdownStep::stopAudioInput, "audioInput"},
            {ShutdownStep::suspendScratchpad, "scratchpad"},
            {ShutdownStep::restoreSystemShortcuts, "restoreSystemShortcuts"},
            {ShutdownStep::flushClipboardHistory, "clipboard"}, {ShutdownStep::endKeepAwake, "keepAwake"},
        };
        for (const auto& [step, name] : stops)
            l.at(step, record(QString::fromLatin1(name)));
    }
};

const QStringList kLaunchOrder = {
    "activationPolicy", "appearance", "keyboardLayout", "notificationDelegate", "accessibilityTimeout",
    "bundleMigration", "firstRunAvailability", "loginItem", "displaysLeftOff", "mainMenu", "wheelScrolling",
    "collapsedSections", "statusController", "shelfFrame", "popover", "keepAwakeEndNotice", "systemShortcuts",
    "keepAwakeHotKey", "keepAwakeRecovery", "fanControlRecovery", "features", "batteryProbe", "updateChecks",
    "activationObserver", "subscriptions"};

} // namespace

TEST(AppDelegateOrder, StartsAndStopsEveryStepInOrder) {
    Fixture f;
    f.recordEverything();
    f.defaults.setValue("hasOnboarded", true);
    f.defaults.setValue("lastUpdateIntroVersion", "0.9");
    f.delegate.applicationDidFinishLaunching();
    EXPECT_EQ(f.log, kLaunchOrder);
    EXPECT_TRUE(f.defaults.boolValue("startupDidNotFinish"));

    // One turn later: the introduction step of an onboarded user.
    f.log.clear();
    testsupport::drainMainQueue();
    EXPECT_EQ(f.log, (QStringList{"brightnessPrompt", "statusItemRecovery:0.9", "introductions"}));
    EXPECT_EQ(f.defaults.stringValue("lastUpdateIntroVersion"), AppInfo::version());
    EXPECT_EQ(f.defaults.integerValue("featuresOnboardingVersion"), 4);

    f.log.clear();
    f.delegate.applicationWillTerminate();
    EXPECT_EQ(f.log, (QStringList{"inputSource", "island", "displays", "extraBrightness", "networkMonitoring",
                                  "linkCleaner", "focusFollowsMouse", "windowMaximizer", "windowLayout",
                                  "keyboardDebounce", "mouseClickDebounce", "textSnippets", "superKey", "switcher",
                                  "mouseButtons", "middleClick", "scrollInverter", "smoothScroll",
                                  "mouseAcceleration", "mouseNavigation", "dockPreview", "outputSwitcher",
                                  "preciseVolume", "mixer", "fanControl", "audioInput", "scratchpad",
                                  "restoreSystemShortcuts", "clipboard", "keepAwake"}));
    EXPECT_TRUE(f.delegate.isTerminating());
    EXPECT_FALSE(f.defaults.isStored("startupDidNotFinish"));
    f.log.clear();
    f.delegate.applicationWillTerminate(); // a second call stops nothing twice
    EXPECT_TRUE(f.log.isEmpty());
}

TEST(AppDelegateOrder, ABundleMigrationThatRelaunchesStopsTheStartUp) {
    Fixture f;
    f.recordEverything();
    f.delegate.lifecycle().atBundleMigration([&f] {
        f.log << "handedOver";
        return true;
    });
    f.delegate.applicationDidFinishLaunching();
    EXPECT_EQ(f.log, kLaunchOrder.mid(0, 6) + QStringList{"handedOver"});
    EXPECT_EQ(f.delegate.statusController(), nullptr);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.log.size(), 7); // no introduction step either
}

TEST(AppDelegateCrashGuard, AStartThatDidNotFinishSkipsIntroductionsButStartsEverything) {
    struct Case {
        bool onboarded;
        bool previousCrashed;
        QStringList deferred;
    } cases[] = {
        {false, false, {"onboarding"}},
        {false, true, {}},
        {true, false, {"brightnessPrompt", "statusItemRecovery:", "introductions"}},
        {true, true, {"brightnessPrompt"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.recordEverything();
        f.defaults.setValue("hasOnboarded", c.onboarded);
        if (c.previousCrashed)
            f.defaults.setValue("startupDidNotFinish", true);
        f.delegate.applicationDidFinishLaunching();
        EXPECT_EQ(f.log, kLaunchOrder);
        EXPECT_EQ(f.delegate.startupOfPreviousRunDidNotFinish(), c.previousCrashed);
        f.log.clear();
        testsupport::drainMainQueue();
        EXPECT_EQ(f.log, c.deferred) << c.onboarded << c.previousCrashed;

        // The guard is set by this launch and cleared 20 seconds later.
        EXPECT_TRUE(f.defaults.boolValue("startupDidNotFinish"));
        f.clock.advance(19.9);
        EXPECT_TRUE(f.defaults.boolValue("startupDidNotFinish"));
        f.clock.advance(0.1);
        EXPECT_FALSE(f.defaults.isStored("startupDidNotFinish"));
    }
}

TEST(AppDelegateQuit, TwoQuitsWhileAnInputSourceIsBorrowedScheduleOneRestore) {
    Fixture f;
    int restores = 0;
    bool borrowed = true;
    f.delegate.lifecycle().setInputSourceLoan({[&] { return borrowed; }, [&] {
                                                  ++restores;
                                                  borrowed = false;
                                              }});
    f.delegate.applicationDidFinishLaunching();
    EXPECT_EQ(f.delegate.applicationShouldTerminate(), AppDelegate::TerminateReply::Later);
    f.delegate.quitApp();
    EXPECT_EQ(f.quits, 0);
    testsupport::drainMainQueue();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(f.quits, 1);
    // Nothing borrowed: the quit is immediate.
    f.delegate.quitApp();
    EXPECT_EQ(f.quits, 2);
}

TEST(AppDelegate, ShowsTheIdleIconAndQuitsFromTheContextMenuWithStatusZero) {
    platform::Platform platform(platform::Platform::Mode::Simulated);
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    AppDelegate delegate(platform, defaults, clock);
    EXPECT_EQ(appDelegate(), &delegate);
    delegate.applicationDidFinishLaunching();

    auto* item = qobject_cast<platform::SimStatusItem*>(delegate.statusController()->mainItem());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->toolTip(), "Quorvelle: normal sleep");
    EXPECT_FALSE(item->image().isNull());
    EXPECT_TRUE(item->image().isTemplate());

    // A right click while the panel is open closes the panel as the menu opens.
    item->click(StatusItem::MouseButton::Left);
    ASSERT_TRUE(delegate.popover()->isShown());
    item->click(StatusItem::MouseButton::Right);
    ASSERT_TRUE(item->isMenuOpen());
    EXPECT_FALSE(delegate.popover()->isShown());
    const platform::Menu menu = item->openMenu();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.last().title, "Quit Quorvelle");
    EXPECT_EQ(menu.last().keyEquivalent, "q");

    QTimer::singleShot(0, [&] { EXPECT_TRUE(item->choose({"Quit Quorvelle"})); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a guard, never reached
    EXPECT_EQ(QCoreApplication::exec(), 0);
    delegate.applicationWillTerminate();
    EXPECT_EQ(delegate.statusController(), nullptr);
}

TEST(AppDelegate, FeaturesAddMenuItemsAndMayTakeTheRightClickInsteadOfTheMenu) {
    platform::Platform platform(platform::Platform::Mode::Simulated);
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    AppDelegate delegate(platform, defaults, clock);
    bool wanted = false;
    int toggles = 0;
    delegate.lifecycle().contribute(StatusMenuSection::leading, [] {
        return platform::Menu{platform::MenuItem::makeAction(QStringLiteral("Enable keep awake"), [] {})};
    });
    delegate.lifecycle().takeStatusRightClick({[&] { return wanted; }, [&] { ++toggles; }});
    delegate.applicationDidFinishLaunching();
    auto* item = qobject_cast<platform::SimStatusItem*>(delegate.statusController()->mainItem());
    ASSERT_NE(item, nullptr);

    item->click(StatusItem::MouseButton::Right);
    ASSERT_TRUE(item->isMenuOpen());
    const platform::Menu menu = item->openMenu();
    ASSERT_GE(menu.size(), 3);
    EXPECT_EQ(menu[0].title, "Enable keep awake");
    EXPECT_EQ(menu[1].kind, platform::MenuItem::Kind::Separator);
    EXPECT_EQ(toggles, 0);
    item->dismissMenu();

    // Once the feature wants the right click (a settings change), the item has no menu.
    wanted = true;
    defaults.setValue(QStringLiteral("keepAwakeRightClickToggle"), true);
    testsupport::drainMainQueue();
    item->click(StatusItem::MouseButton::Right);
    EXPECT_FALSE(item->isMenuOpen());
    EXPECT_EQ(toggles, 1);
    wanted = false;
    defaults.setValue(QStringLiteral("keepAwakeRightClickToggle"), false);
    testsupport::drainMainQueue();
    item->click(StatusItem::MouseButton::Right);
    EXPECT_TRUE(item->isMenuOpen());
    EXPECT_EQ(toggles, 1);
    delegate.applicationWillTerminate();
}

TEST(AppDelegateReopen, OpensThePopoverWhenTheIconIsOnScreenElseTheSettingsWindow) {
    struct Case {
        bool visibleWindows;
        bool iconOnScreen;
        bool popoverOpens;
        QStringList expected;
    } cases[] = {
        {true, true, true, {}},
        {false, true, true, {"openPopover"}},
        {false, false, false, {"recreate", "openSettings"}},
        {false, true, false, {"openPopover", "openSettings"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.delegate.applicationDidFinishLaunching();
        bool popoverShown = false;
        auto& r = f.delegate.reopenSteps();
        r.iconIsOnScreen = [&] { return c.iconOnScreen; };
        r.recreateStatusItem = f.record("recreate");
        r.isPopoverShown = [&] { return popoverShown; };
        r.openPopover = [&] {
            f.log << "openPopover";
            popoverShown = c.popoverOpens;
        };
        f.delegate.lifecycle().provide(ShellAction::openSettingsWindow, f.record("openSettings"));
        testsupport::drainMainQueue();
        f.log.clear();
        EXPECT_TRUE(f.delegate.applicationShouldHandleReopen(c.visibleWindows));
        testsupport::drainMainQueue();
        EXPECT_EQ(f.log, c.expected) << c.visibleWindows << c.iconOnScreen << c.popoverOpens;
    }
}
