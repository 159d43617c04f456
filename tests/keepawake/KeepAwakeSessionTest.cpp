#include "KeepAwakeFixture.h"

#include <gtest/gtest.h>

using namespace keepawaketest;

namespace {
int systemLocks(const Fixture& f) { return f.power.heldCount(Kind::PreventUserIdleSystemSleep); }
int displayLocks(const Fixture& f) { return f.power.heldCount(Kind::PreventUserIdleDisplaySleep); }
} // namespace

TEST(KeepAwakeSessions, StartsEndAndDurationsAreSanitized) {
    struct Row {
        const char* name;
        int minutes;
        std::optional<int> endsAfterSeconds;
    };
    const Row rows[] = {
        {"no end", 0, std::nullopt},       {"15 minutes", 15, 900},  {"8 hours", 480, 8 * 3600},
        {"not a choice", 45, std::nullopt}, {"negative", -5, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        const QDateTime started = f.clock.now();
        f.manager->activate(row.minutes);
        EXPECT_TRUE(f.manager->isActive());
        EXPECT_EQ(f.manager->sessionTrigger(), KeepAwakeManager::SessionTrigger::manual);
        if (row.endsAfterSeconds)
            EXPECT_EQ(f.manager->endDate(), started.addSecs(*row.endsAfterSeconds));
        else
            EXPECT_FALSE(f.manager->endDate());
    }
}

TEST(KeepAwakeSessions, ToggleUsesTheStoredDefaultDurationAndTheTimerEndsTheSessionOnce) {
    Fixture f;
    f.set(DefaultsKey::defaultDuration, 45); // sanitized to no end
    f.manager->toggle();
    EXPECT_TRUE(f.manager->isActive());
    EXPECT_FALSE(f.manager->endDate());
    f.manager->toggle();
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_TRUE(f.reports.isEmpty()); // a manual end is not reported

    f.set(DefaultsKey::defaultDuration, 15);
    f.manager->toggle();
    ASSERT_TRUE(f.manager->endDate());
    f.advance(899);
    EXPECT_TRUE(f.manager->isActive());
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_FALSE(f.manager->endDate());
    EXPECT_EQ(f.reports, QList<Reason>{Reason::timer});
    f.advance(3600);
    EXPECT_EQ(f.reports.size(), 1);
}

TEST(KeepAwakeSessions, TheAssertionsAreHeldExactlyWhileASessionRuns) {
    Fixture f;
    EXPECT_EQ(systemLocks(f), 0);
    f.manager->activate(30);
    f.settle();
    EXPECT_EQ(f.power.heldNames(Kind::PreventUserIdleSystemSleep), QStringList{"Quorvelle: keep the Mac awake"});
    EXPECT_EQ(f.power.heldNames(Kind::PreventUserIdleDisplaySleep), QStringList{"Quorvelle: keep the display on"});

    // Allowing display sleep gives the display back at the next settings sync, and taking it away
    // asks again; the system assertion stays throughout.
    f.set(DefaultsKey::keepAwakeAllowDisplaySleep, true);
    EXPECT_EQ(displayLocks(f), 0);
    EXPECT_EQ(systemLocks(f), 1);
    f.set(DefaultsKey::keepAwakeAllowDisplaySleep, false);
    EXPECT_EQ(displayLocks(f), 1);

    // A re-start re-times the session and keeps what is held.
    f.manager->activate(60);
    EXPECT_EQ(f.power.created(), 3);
    f.manager->deactivate(Reason::manual);
    EXPECT_EQ(f.power.heldCount(), 0);

    // The system refusing its lock, in its answer or at once: nothing holds it awake, so the
    // session ends, is reported and marked refused; the next start asks again and clears the mark.
    f.reports.clear();
    for (const bool atOnce : {false, true}) {
        if (atOnce)
            f.power.setFailureCode(-3);
        else
            f.power.setRefusalCode(-2);
        f.manager->activate(0);
        f.settle();
        EXPECT_FALSE(f.manager->isActive()) << atOnce;
        EXPECT_TRUE(f.manager->startRefused()) << atOnce;
        EXPECT_EQ(f.power.heldCount(), 0) << atOnce;
        f.power.setFailureCode(0);
        f.power.setRefusalCode(0);
        f.manager->activate(0);
        f.settle();
        EXPECT_TRUE(f.manager->isActive()) << atOnce;
        EXPECT_FALSE(f.manager->startRefused()) << atOnce;
        EXPECT_EQ(systemLocks(f), 1) << atOnce;
        f.manager->deactivate(Reason::manual);
    }
    EXPECT_EQ(f.reports, QList<Reason>({Reason::refused, Reason::refused}));
}

TEST(KeepAwakeSessions, ExtendUntilAndQuit) {
    Fixture f;
    const QDateTime now = f.clock.now();
    // An end time that is not in the future changes nothing.
    f.manager->activate(now);
    f.manager->activate(now.addSecs(-60));
    EXPECT_FALSE(f.manager->isActive());
    f.manager->activate(now.addSecs(600));
    EXPECT_EQ(f.manager->endDate(), now.addSecs(600));

    // Extending starts from the later of now and the end.
    f.manager->extend(15);
    EXPECT_EQ(f.manager->endDate(), now.addSecs(600 + 900));
    f.clock.setNow(now.addSecs(2000)); // the end passed; its timer has not fired yet
    f.manager->extend(15);
    EXPECT_EQ(f.manager->endDate(), now.addSecs(2000 + 900));

    // A session without end cannot be extended.
    f.manager->activate(0);
    f.manager->extend(15);
    EXPECT_FALSE(f.manager->endDate());

    f.manager->deactivate(Reason::quit);
    EXPECT_TRUE(f.manager->isTerminating());
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_EQ(f.power.heldCount(), 0);
    EXPECT_TRUE(f.reports.isEmpty());
    f.manager->activate(15);
    f.manager->toggle();
    EXPECT_FALSE(f.manager->isActive());
}

TEST(KeepAwakeSessions, TheBatteryLimitEndsASessionOnBatteryOnly) {
    Fixture f;
    f.battery = BatteryInfo{10, false, true};
    f.manager->activate(0);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_EQ(f.reports, QList<Reason>{Reason::battery});

    f.reports.clear();
    f.battery = BatteryInfo{11, false, true};
    f.manager->activate(0);
    EXPECT_TRUE(f.manager->isActive());
    f.battery = BatteryInfo{10, false, true};
    f.advance(KeepAwakeManager::batteryCheckInterval - 1);
    EXPECT_TRUE(f.manager->isActive());
    f.advance(1);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_EQ(f.reports, QList<Reason>{Reason::battery});

    // Plugged in, without a limit, or without a battery: nothing ends for the battery.
    for (auto [battery, limit] : {std::pair{std::optional<BatteryInfo>(BatteryInfo{5, true, false}), 10},
                                  std::pair{std::optional<BatteryInfo>(BatteryInfo{5, false, true}), 0},
                                  std::pair{std::optional<BatteryInfo>(), 20}}) {
        f.battery = battery;
        f.set(DefaultsKey::batteryLimit, limit);
        f.manager->activate(0);
        f.advance(120);
        EXPECT_TRUE(f.manager->isActive());
        f.manager->deactivate(Reason::manual);
    }
}

TEST(KeepAwakeSessions, TheFeatureTurnedOffEndsTheSessionAndRefusesNewOnes) {
    Fixture f;
    f.manager->activate(15);
    f.set(availabilityKey(AppFeature::keepAwake), false);
    f.manager->syncWithFeatures();
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_TRUE(f.reports.isEmpty());
    f.manager->activate(15);
    EXPECT_FALSE(f.manager->isActive());
}

TEST(KeepAwakeSessions, TheLaunchSessionStartsOnlyWhenAskedFor) {
    Fixture f;
    f.manager->activateOnLaunchIfNeeded();
    EXPECT_FALSE(f.manager->isActive());
    f.set(DefaultsKey::keepAwakeAutoStart, true);
    f.set(DefaultsKey::defaultDuration, 30);
    f.manager->activateOnLaunchIfNeeded();
    ASSERT_TRUE(f.manager->isActive());
    EXPECT_EQ(f.manager->endDate(), f.clock.now().addSecs(1800));
}

TEST(KeepAwakeSessions, TheEndTimerCatchesUpAfterTheMachineSlept) {
    Fixture f;
    f.manager->activate(15);
    // The machine slept for an hour: the wall clock moved, the monotonic timers did not.
    f.clock.setNow(f.clock.now().addSecs(3600));
    f.session.wake();
    f.advance(0);
    EXPECT_FALSE(f.manager->isActive());
    EXPECT_EQ(f.reports, QList<Reason>{Reason::timer});
}

TEST(KeepAwakeJiggle, MovesThePointerOnePointAndBackAtTheChosenInterval) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeMouseJiggleEnabled, true);
    f.set(DefaultsKey::keepAwakeMouseJiggleInterval, 1);
    f.pointer.setDisplays(QList<QRectF>{QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1920, 1080)});
    f.pointer.setLocation(QPointF(3360, 500)); // on the right edge of the second display
    f.manager->activate(0);
    EXPECT_TRUE(f.manager->isJiggleTimerRunning());
    f.advance(59);
    EXPECT_TRUE(f.pointer.moves().isEmpty());
    f.clock.advance(1);
    // Clamped 2 inside the edge; one to the right would leave it, so one to the left.
    ASSERT_EQ(f.pointer.moves(), QList<QPointF>{QPointF(3357, 500)});
    f.advance(0.08);
    EXPECT_EQ(f.pointer.moves(), (QList<QPointF>{QPointF(3357, 500), QPointF(3360, 500)}));

    // A user who moved the pointer away keeps it there.
    f.advance(59.95);
    ASSERT_EQ(f.pointer.moves().size(), 3);
    f.pointer.setLocation(QPointF(2000, 200));
    f.advance(0.1);
    EXPECT_EQ(f.pointer.moves().size(), 3);
    EXPECT_EQ(f.pointer.location(), QPointF(2000, 200));

    // Outside every display nothing moves.
    f.pointer.setLocation(QPointF(-50, -50));
    f.advance(60);
    EXPECT_EQ(f.pointer.moves().size(), 3);
}

TEST(KeepAwakeJiggle, ASettingsSyncKeepsTheTimersPhaseUnlessTheIntervalChanges) {
    Fixture f;
    f.set(DefaultsKey::keepAwakeMouseJiggleEnabled, true);
    f.set(DefaultsKey::keepAwakeMouseJiggleInterval, 5);
    f.manager->activate(0);
    f.advance(200);
    f.set(DefaultsKey::keepAwakeMouseJiggleInterval, 5); // re-saved: same timer
    f.advance(100);
    EXPECT_EQ(f.pointer.moves().size(), 1);
    f.set(DefaultsKey::keepAwakeMouseJiggleInterval, 10); // a new timer from now
    f.advance(599);
    EXPECT_EQ(f.pointer.moves().size(), 1);
    f.advance(1);
    EXPECT_EQ(f.pointer.moves().size(), 2);
    f.set(DefaultsKey::keepAwakeMouseJiggleEnabled, false);
    EXPECT_FALSE(f.manager->isJiggleTimerRunning());
    f.manager->deactivate(Reason::manual);
    EXPECT_FALSE(f.manager->isJiggleTimerRunning());
}
