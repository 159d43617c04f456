#include "FakeLogind.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SystemBus.h"

#include <gtest/gtest.h>

using platform::PowerInhibit;

TEST(LinuxPowerInhibit, HoldsALogindLockUntilReleased) {
    if (!testsupport::FakeLogind::sessionBusAvailable())
        GTEST_SKIP() << "no session bus";
    testsupport::FakeLogind logind;
    ASSERT_TRUE(logind.isRunning());
    qputenv("QUORVELLE_SYSTEM_BUS_ADDRESS", logind.busAddress().toUtf8());
    const QDBusConnection bus = platform::systemBus();
    ASSERT_TRUE(platform::LinuxPowerInhibit::isAvailable(bus));

    platform::LinuxPowerInhibit inhibit(bus);
    const auto id = inhibit.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "Quorvelle selftest");
    ASSERT_TRUE(id);
    EXPECT_EQ(logind.inhibitCalls(), QStringList{"sleep:idle|Quorvelle|Quorvelle selftest|block"});
    EXPECT_TRUE(inhibit.isHeld(id.value()));
    EXPECT_EQ(logind.heldInhibitors(), 1);
    inhibit.release(id.value());
    EXPECT_FALSE(inhibit.isHeld(id.value()));
    EXPECT_EQ(logind.heldInhibitors(), 0);

    logind.setRefuseInhibit(true);
    const auto refused = inhibit.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "x");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), platform::LinuxPowerInhibit::refused);
}

TEST(LinuxPowerInhibit, WithoutLogindCreationFailsWithACode) {
    if (!testsupport::FakeLogind::sessionBusAvailable())
        GTEST_SKIP() << "no session bus";
    // The session bus of the test run has no logind on it.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_FALSE(platform::LinuxPowerInhibit::isAvailable(bus));
    platform::LinuxPowerInhibit inhibit(bus);
    const auto result = inhibit.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "x");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error(), 0);
}

TEST(SimPowerInhibit, HoldsAndFailsOnRequest) {
    platform::SimPowerInhibit sim;
    const auto id = sim.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "a");
    ASSERT_TRUE(id);
    EXPECT_EQ(sim.heldCount(), 1);
    sim.release(id.value());
    EXPECT_EQ(sim.heldCount(), 0);
    sim.setFailureCode(-536870212);
    EXPECT_EQ(sim.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "b").error(), -536870212);
}
