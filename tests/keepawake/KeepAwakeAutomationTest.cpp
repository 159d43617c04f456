#include "KeepAwakeFixture.h"

#include <gtest/gtest.h>

using namespace keepawaketest;
using Condition = KeepAwakeAutomationCondition;
using Trigger = KeepAwakeManager::SessionTrigger;

namespace {
const platform::OnlineDisplay builtIn{QStringLiteral("eDP-1"), true, true, QRect(0, 0, 1440, 900)};
const platform::OnlineDisplay external{QStringLiteral("HDMI-1"), false, true, QRect(1440, 0, 1920, 1080)};

void connectExternal(Fixture& f, bool connected) {
    f.displays.setDisplays(connected ? QList<platform::OnlineDisplay>{builtIn, external}
                                     : QList<platform::OnlineDisplay>{builtIn});
}
} // namespace

TEST(KeepAwakeAutomation, AnExternalDisplayStartsAndEndsAnAutomaticSession) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(0.3);
    EXPECT_FALSE(f.manager->isActive()); // the display settles for 0.35 s first
    f.advance(0.1);
    ASSERT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.manager->sessionTrigger(), Trigger::automation);
    EXPECT_FALSE(f.manager->endDate());
    EXPECT_EQ(f.manager->activeAutomationConditions(), KeepAwakeAutomationConditions{Condition::externalDisplay});

    connectExternal(f, false);
    f.advance(0.35);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_TRUE(f.reports.isEmpty());
}

TEST(KeepAwakeAutomation, AllModeNeedsEveryEnabledConditionAndPowerFollowsTheAdapter) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeAutomationRequireAll, true);
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    f.set(DefaultsKey::keepAwakeConnectedToPower, true);
    EXPECT_TRUE(f.powerSources.isStarted());
    f.battery = BatteryInfo{80, false, true};
    connectExternal(f, true);
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());

    f.battery = BatteryInfo{80, true, false};
    f.powerSources.announceChange();
    f.advance(0.1);
    ASSERT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.manager->activeAutomationConditions(),
              (KeepAwakeAutomationConditions{Condition::externalDisplay, Condition::power}));

    // A machine without a battery never counts as on external power.
    f.battery.reset();
    f.powerSources.announceChange();
    f.advance(0.1);
    EXPECT_FALSE(f.manager->isActive());

    // The power watch exists only while its condition is on.
    f.set(DefaultsKey::keepAwakeConnectedToPower, false);
    EXPECT_FALSE(f.powerSources.isStarted());
}

TEST(KeepAwakeAutomation, ChosenApplicationsCountOnlyWhenListed) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeRunningApps, true);
    EXPECT_FALSE(f.appWatch); // no applications chosen, nothing watched
    f.set(DefaultsKey::keepAwakeRunningAppBundleIDs, QStringList{"  org.gnome.Totem ", "org.gnome.Totem", ""});
    EXPECT_EQ(f.manager->runningAppBundleIDs(), QStringList{"org.gnome.Totem"});
    ASSERT_TRUE(f.appWatch);

    f.runningApps = {"org.gnome.totem"}; // identities compare exactly
    f.appWatch->announce();
    f.advance(0.1);
    EXPECT_FALSE(f.manager->isActive());
    f.runningApps = {"firefox", "org.gnome.Totem"};
    f.appWatch->announce();
    f.advance(0.1);
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.manager->activeAutomationConditions(), KeepAwakeAutomationConditions{Condition::runningApps});

    // All-mode with an empty list: the other enabled conditions alone decide.
    f.manager->deactivate(KeepAwakeManager::EndReason::manual);
    f.set(DefaultsKey::keepAwakeRunningAppBundleIDs, QStringList{});
    f.set(DefaultsKey::keepAwakeAutomationRequireAll, true);
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(0.35);
    EXPECT_TRUE(f.manager->isActive());
}

TEST(KeepAwakeAutomation, AManualEndSuppressesAutomationUntilTheConditionsClear) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(0.35);
    ASSERT_TRUE(f.manager->isAutomatic());

    f.manager->toggle();
    EXPECT_FALSE(f.manager->isActive());
    f.manager->syncWithPreferences();
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());

    // The conditions clear, then hold again: automation starts.
    connectExternal(f, false);
    f.advance(0.35);
    connectExternal(f, true);
    f.advance(0.35);
    EXPECT_TRUE(f.manager->isAutomatic());

    // A manual session ended while the conditions hold suppresses as well; a manual start clears it.
    f.manager->activate(30);
    EXPECT_EQ(f.manager->sessionTrigger(), Trigger::manual);
    f.manager->toggle();
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());
    f.manager->automationPreferencesDidChange();
    EXPECT_TRUE(f.manager->isAutomatic());
}

TEST(KeepAwakeAutomation, AManualSessionIsLeftAloneAndATimedOneTurnsAutomaticAtItsEnd) {
    Fixture f;
    f.manager->activate(15);
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(1);
    EXPECT_EQ(f.manager->sessionTrigger(), Trigger::manual);
    ASSERT_TRUE(f.manager->endDate());

    f.advance(899);
    EXPECT_TRUE(f.manager->isAutomatic());
    EXPECT_FALSE(f.manager->endDate());
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_EQ(f.power.heldCount(Kind::PreventUserIdleSystemSleep), 1);

    connectExternal(f, false);
    f.advance(0.35);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_TRUE(f.reports.isEmpty());
}

TEST(KeepAwakeAutomation, TheBatteryLimitKeepsAutomationFromStarting) {
    Fixture f;
    f.battery = BatteryInfo{8, false, true};
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(0.35);
    EXPECT_FALSE(f.manager->isActive());
    f.battery = BatteryInfo{8, true, false};
    connectExternal(f, true);
    f.advance(0.35);
    EXPECT_TRUE(f.manager->isActive());
}

TEST(KeepAwakeAutomation, NothingIsEvaluatedBeforeTheLaunchRecovery) {
    Fixture f(Options{.recover = false});
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    connectExternal(f, true);
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());
    f.manager->recoverIfNeeded({});
    f.settle();
    EXPECT_TRUE(f.manager->recoveryCompleted());
    EXPECT_TRUE(f.manager->isAutomatic());
}

TEST(KeepAwakeLockPause, ALockedScreenPausesTheSessionAndUnlockingResumesIt) {
    Fixture f;
    f.set(DefaultsKey::keepAwakePauseWhenLocked, true);
    f.set(DefaultsKey::keepAwakeMouseJiggleEnabled, true);
    f.manager->activate(15);
    f.settle();
    ASSERT_EQ(f.power.heldCount(), 2);

    f.session.setLocked(true);
    f.settle();
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_TRUE(f.manager->isPausedForScreenLock());
    EXPECT_EQ(f.power.heldCount(), 0);
    EXPECT_FALSE(f.manager->isJiggleTimerRunning());

    f.session.setLocked(false);
    f.settle();
    EXPECT_FALSE(f.manager->isPausedForScreenLock());
    EXPECT_EQ(f.power.heldCount(), 2);
    EXPECT_TRUE(f.manager->isJiggleTimerRunning());

    // The end passes while locked: the end timer still fires then.
    f.session.setLocked(true);
    f.advance(900);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_EQ(f.reports, QList<Reason>{Reason::timer});
}

TEST(KeepAwakeLockPause, ASessionStartedWhileLockedHoldsNothingUntilUnlocked) {
    Fixture f;
    f.set(DefaultsKey::keepAwakePauseWhenLocked, true);
    f.session.setLocked(true);
    f.settle();
    f.manager->activate(0);
    f.settle();
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.power.heldCount(), 0);

    // Turning the pause off while locked resumes at the next sync.
    f.set(DefaultsKey::keepAwakePauseWhenLocked, false);
    EXPECT_FALSE(f.manager->isPausedForScreenLock());
    EXPECT_EQ(f.power.heldCount(), 2);
}

TEST(KeepAwakeLockPause, WhileLockedAutomationNeitherStartsNorEnds) {
    Fixture f;
    f.set(DefaultsKey::keepAwakePauseWhenLocked, true);
    f.set(DefaultsKey::keepAwakeExternalDisplay, true);
    f.set(DefaultsKey::keepAwakeConnectedToPower, true);
    f.battery = BatteryInfo{50, true, false};
    f.powerSources.announceChange();
    f.advance(0.1);
    ASSERT_TRUE(f.manager->isAutomatic());
    EXPECT_EQ(f.manager->activeAutomationConditions(), KeepAwakeAutomationConditions{Condition::power});

    f.session.setLocked(true);
    f.settle();
    connectExternal(f, true);
    f.advance(0.35);
    EXPECT_EQ(f.manager->activeAutomationConditions(),
              (KeepAwakeAutomationConditions{Condition::externalDisplay, Condition::power}));
    f.battery = BatteryInfo{50, false, true};
    connectExternal(f, false);
    f.advance(0.35);
    EXPECT_TRUE(f.manager->isActive()); // conditions gone, but the locked screen holds the decision

    // Unlocking finds the conditions gone and ends the automatic session.
    f.session.setLocked(false);
    f.settle();
    EXPECT_FALSE(f.manager->isActive());
}
