#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/services/AppInfo.h"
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

    // Every hook records its name; the status controller is made for real on a simulated item.
    void recordEverything() {
        auto& l = delegate.launchSteps();
        l.setAccessoryActivationPolicy = record("activationPolicy");
        l.applyAppearance = record("appearance");
        l.observeKeyboardLayout = record("keyboardLayout");
        l.becomeNotificationDelegate = record("notificationDelegate");
        l.setAccessibilityTimeout = record("accessibilityTimeout");
        l.runBundleMigration = [this] {
            log << "bundleMigration";
            return false;
        };
        l.prepareFirstRunAvailability = record("firstRunAvailability");
        l.repairLoginItem = record("loginItem");
        l.restoreDisplaysLeftOff = record("displaysLeftOff");
        l.installMainMenu = record("mainMenu");
        l.installHorizontalWheelScrolling = record("wheelScrolling");
        l.resetCollapsedPanelSections = record("collapsedSections");
        l.makeStatusController = [this] {
            log << "statusController";
            return std::make_unique<StatusItemController>([this] { return platform.makeStatusItem(); }, defaults,
                                                          clock);
        };
        l.provideShelfStatusItemFrame = record("shelfFrame");
        l.setUpPopover = [this]() -> std::unique_ptr<PopoverController> {
            log << "popover";
            return nullptr;
        };
        l.postKeepAwakeEndNotices = record("keepAwakeEndNotice");
        l.recoverSystemShortcuts = record("systemShortcuts");
        l.bindKeepAwakeHotKey = record("keepAwakeHotKey");
        l.recoverKeepAwake = record("keepAwakeRecovery");
        l.recoverFanControl = record("fanControlRecovery");
        l.startFeatures = record("features");
        l.probeBatteryCapacity = record("batteryProbe");
        l.startAutomaticUpdateChecks = record("updateChecks");
        l.observeActivation = record("activationObserver");
        l.subscribePermissionsAndLanguage = record("subscriptions");
        l.showOnboarding = record("onboarding");
        l.considerBrightnessPrompt = record("brightnessPrompt");
        l.recoverStatusItemAfterUpdate = [this](const QString& previous) { log << "statusItemRecovery:" + previous; };
        l.runIntroductionChain = record("introductions");

        auto& t = delegate.terminationSteps();
        const std::pair<std::function<void()>*, const char*> stops[] = {
            {&t.restoreBorrowedInputSource, "inputSource"}, {&t.stopIsland, "island"},
            {&t.restoreDisplays, "displays"}, {&t.stopExtraBrightness, "extraBrightness"},
            {&t.stopNetworkMonitoring, "networkMonitoring"}, {&t.stopLinkCleaner, "linkCleaner"},
            {&t.stopFocusFollowsMouse, "focusFollowsMouse"}, {&t.stopWindowMaximizer, "windowMaximizer"},
            {&t.suspendWindowLayout, "windowLayout"}, {&t.suspendKeyboardDebounce, "keyboardDebounce"},
            {&t.suspendMouseClickDebounce, "mouseClickDebounce"}, {&t.suspendTextSnippets, "textSnippets"},
            {&t.suspendSuperKey, "superKey"}, {&t.suspendSwitcher, "switcher"},
            {&t.suspendMouseButtonShortcuts, "mouseButtons"}, {&t.suspendMiddleClick, "middleClick"},
            {&t.suspendScrollInverter, "scrollInverter"}, {&t.suspendSmoothScroll, "smoothScroll"},
            {&t.stopMouseAcceleration, "mouseAcceleration"}, {&t.suspendMouseNavigation, "mouseNavigation"},
            {&t.stopDockPreview, "dockPreview"}, {&t.stopSoundOutputSwitcher, "outputSwitcher"},
            {&t.stopPreciseVolume, "preciseVolume"}, {&t.stopMixer, "mixer"},
            {&t.restoreFanControl, "fanControl"}, {&t.stopAudioInput, "audioInput"},
            {&t.suspendScratchpad, "scratchpad"}, {&t.restoreSystemShortcuts, "restoreSystemShortcuts"},
            {&t.flushClipboardHistory, "clipboard"}, {&t.endKeepAwake, "keepAwake"},
        };
        for (const auto& [hook, name] : stops)
            *hook = record(QString::fromLatin1(name));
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
    f.delegate.launchSteps().runBundleMigration = [&f] {
        f.log << "bundleMigration";
        return true;
    };
    f.delegate.applicationDidFinishLaunching();
    EXPECT_EQ(f.log, kLaunchOrder.mid(0, 6));
    EXPECT_EQ(f.delegate.statusController(), nullptr);
    testsupport::drainMainQueue();
    EXPECT_EQ(f.log.size(), 6); // no introduction step either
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
    f.delegate.inputSourceLoan() = {[&] { return borrowed; }, [&] {
                                        ++restores;
                                        borrowed = false;
                                    }};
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

    item->click(StatusItem::MouseButton::Right);
    ASSERT_TRUE(item->isMenuOpen());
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
        r.openSettingsWindow = f.record("openSettings");
        testsupport::drainMainQueue();
        f.log.clear();
        EXPECT_TRUE(f.delegate.applicationShouldHandleReopen(c.visibleWindows));
        testsupport::drainMainQueue();
        EXPECT_EQ(f.log, c.expected) << c.visibleWindows << c.iconOnScreen << c.popoverOpens;
    }
}
