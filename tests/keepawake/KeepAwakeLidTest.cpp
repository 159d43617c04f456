#include "KeepAwakeFixture.h"

#include <gtest/gtest.h>

using namespace keepawaketest;

namespace {
bool marker(const Fixture& f) { return f.defaults.boolValue(DefaultsKey::sleepDisabledFlag); }
std::optional<double> savedLevel(const Fixture& f) {
    const QVariant v = f.defaults.persistentValue(DefaultsKey::dimmedDisplaySavedBrightness);
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}
bool waitUntil(Fixture& f, const std::function<bool()>& condition) {
    return QTest::qWaitFor([&] {
        f.settle();
        return condition();
    }, 5000);
}
} // namespace

TEST(KeepAwakeLidMode, TheLidLockIsHeldAtLogindOnlyWhileTheModeIsOn) {
    Fixture f(Options{.logind = true});
    QUORVELLE_REQUIRE(f.logind && f.logind->isRunning(), "dbus-daemon for a private bus");
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->passwordlessClamshell(); }));
    EXPECT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 0; })); // the check took the lock and gave it back

    // Preferred while idle: nothing is held until a session runs.
    f.manager->setClamshellPreferred(true);
    f.settle();
    EXPECT_TRUE(f.defaults.boolValue(DefaultsKey::clamshellPreferred));
    EXPECT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 0; }));

    f.manager->activate(30);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
    EXPECT_EQ(f.lidLocks(), 1);
    EXPECT_TRUE(marker(f));
    EXPECT_TRUE(f.logind->inhibitCalls().contains("handle-lid-switch|Quorvelle|Quorvelle: keep awake with the lid closed|block"));

    // Turning the preference off gives normal sleep back.
    f.manager->setClamshellPreferred(false);
    ASSERT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 0 && !marker(f); }));
    EXPECT_FALSE(f.manager->clamshellActive());

    // On again, then the session ends.
    f.manager->setClamshellPreferred(true);
    ASSERT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 1; }));
    f.manager->deactivate(Reason::manual);
    ASSERT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 0 && !marker(f); }));

    // And at quit, synchronously.
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 1; }));
    f.manager->deactivate(Reason::quit);
    EXPECT_FALSE(marker(f));
    EXPECT_TRUE(waitUntil(f, [&] { return f.lidLocks() == 0; }));
}

TEST(KeepAwakeLidMode, AScreenLockPauseGivesTheLidBackAndUnlockingTakesItAgain) {
    Fixture f;
    f.set(DefaultsKey::keepAwakePauseWhenLocked, true);
    f.manager->setClamshellPreferred(true);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->passwordlessClamshell(); }));
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
    f.session.setLocked(true);
    ASSERT_TRUE(waitUntil(f, [&] { return !f.manager->clamshellActive() && !marker(f); }));
    f.session.setLocked(false);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
}

TEST(KeepAwakeLidMode, AfterTheRestoreAClosedLidIsPutToSleepWithRetries) {
    Fixture f;
    f.powerManagement.setLidClosed(true);
    f.powerManagement.setSleepsOnLidClose(true);
    f.powerManagement.setInhibitors(QList<platform::PowerManagement::Inhibitor>{});
    f.manager->setClamshellPreferred(true);
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));

    f.powerManagement.refuseSleepRequests(2);
    f.manager->deactivate(Reason::manual);
    ASSERT_TRUE(waitUntil(f, [&] { return f.powerManagement.sleepRequests() == 1; }));
    f.advance(0.5);
    ASSERT_TRUE(waitUntil(f, [&] { return f.powerManagement.sleepRequests() == 2; }));
    f.advance(0.5);
    ASSERT_TRUE(waitUntil(f, [&] { return f.powerManagement.acceptedSleepRequests() == 1; }));
    f.advance(5);
    EXPECT_EQ(f.powerManagement.sleepRequests(), 3);

    // A policy that keeps the machine running with the lid closed: no request.
    f.powerManagement.setSleepsOnLidClose(false);
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
    f.manager->deactivate(Reason::manual);
    f.advance(5);
    EXPECT_EQ(f.powerManagement.sleepRequests(), 3);
}

TEST(KeepAwakeLidDimming, TheBuiltInPanelGoesDarkWhileTheLidIsClosedAndComesBack) {
    Fixture f;
    f.backlight.setStoredLevel(0.6);
    f.manager->setClamshellPreferred(true);
    f.manager->setDimScreenOnLidClose(true);
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
    EXPECT_TRUE(f.powerManagement.isWatchingLid());

    f.powerManagement.setLidClosed(true);
    ASSERT_TRUE(waitUntil(f, [&] { return f.backlight.storedLevel() == 0; }));
    EXPECT_EQ(savedLevel(f), 0.6);
    // A repeated lid message changes nothing.
    Q_EMIT f.powerManagement.lidChanged();
    f.settle();
    EXPECT_EQ(f.backlight.writes(), 1);

    f.powerManagement.setLidClosed(false);
    ASSERT_TRUE(waitUntil(f, [&] { return f.backlight.storedLevel() == 0.6; }));
    EXPECT_EQ(savedLevel(f), std::nullopt);

    // The session ends with the lid closed and the panel gone: the level is kept and restored
    // once the lid opens, after which nothing is watched any more.
    f.powerManagement.setLidClosed(true);
    ASSERT_TRUE(waitUntil(f, [&] { return f.backlight.storedLevel() == 0; }));
    f.backlight.setPresent(false);
    f.manager->deactivate(Reason::manual);
    for (int i = 0; i < 6; ++i)
        f.advance(0.5);
    EXPECT_EQ(f.backlight.writes(), 2 + 1 + 6);
    EXPECT_EQ(savedLevel(f), 0.6);
    EXPECT_TRUE(f.powerManagement.isWatchingLid());
    f.backlight.setPresent(true);
    f.powerManagement.setLidClosed(false);
    ASSERT_TRUE(waitUntil(f, [&] { return f.backlight.storedLevel() == 0.6; }));
    EXPECT_FALSE(f.powerManagement.isWatchingLid());
}

TEST(KeepAwakeRecovery, ALaunchAfterACrashRepairsSleepAndThePanelBeforeTheLaunchSession) {
    Fixture f(Options{.recover = false});
    f.set(DefaultsKey::sleepDisabledFlag, true);
    f.set(DefaultsKey::dimmedDisplaySavedBrightness, 0.4);
    f.set(DefaultsKey::keepAwakeAutoStart, true);
    f.backlight.setStoredLevel(0);

    bool completed = false;
    f.manager->recoverIfNeeded([&] {
        completed = true;
        f.manager->activateOnLaunchIfNeeded();
    });
    EXPECT_FALSE(f.manager->recoveryCompleted()); // waits for the repair of sleep
    ASSERT_TRUE(waitUntil(f, [&] { return completed; }));
    EXPECT_FALSE(marker(f));
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.backlight.storedLevel(), 0.4);
    EXPECT_EQ(savedLevel(f), std::nullopt);
}

TEST(KeepAwakeRecovery, WithoutTracesTheRecoveryFinishesInTheSameCall) {
    Fixture f(Options{.recover = false});
    bool completed = false;
    f.manager->recoverIfNeeded([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(f.manager->recoveryCompleted());
}

TEST(KeepAwakeRecovery, AfterTheSystemTeardownTheLidClosedStateIsReadAgain) {
    Fixture f;
    f.manager->setClamshellPreferred(true);
    f.manager->activate(0);
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->clamshellActive(); }));
    f.manager->resumeAfterSystemTeardown();
    EXPECT_FALSE(f.manager->clamshellActive());
    EXPECT_FALSE(f.manager->passwordlessClamshell());
    // The lid lock needs no installed rule: it works again and the running session takes it.
    ASSERT_TRUE(waitUntil(f, [&] { return f.manager->passwordlessClamshell() && f.manager->clamshellActive(); }));
    EXPECT_TRUE(marker(f));
}
