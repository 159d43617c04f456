#include "FakeLogind.h"
#include "PrivateBus.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SystemBus.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::PowerInhibit;

TEST(LinuxPowerInhibit, HoldsALogindLockUntilReleased) {
    // A bus of this test's own: tests run in parallel and each fake wants logind's name.
    testsupport::PrivateBus privateBus;
    if (!privateBus.isRunning())
        GTEST_SKIP() << "no dbus-daemon";
    testsupport::FakeLogind logind(privateBus.address());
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
    // The fake's own copy of the lock goes with its reply message, a moment after the reply.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logind.heldInhibitors() == 0; }, 5000));

    logind.setRefuseInhibit(true);
    const auto refused = inhibit.create(PowerInhibit::Kind::PreventUserIdleSystemSleep, "x");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), platform::LinuxPowerInhibit::refused);
}

TEST(LinuxPowerInhibit, WithoutLogindCreationFailsWithACode) {
    testsupport::PrivateBus privateBus;
    if (!privateBus.isRunning())
        GTEST_SKIP() << "no dbus-daemon";
    const QDBusConnection bus = QDBusConnection::connectToBus(privateBus.address(), QStringLiteral("no-logind"));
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
