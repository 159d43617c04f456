#include "FakeLogind.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "platform/session/LinuxSessionActivity.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/session/SystemBus.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::SessionActivity;
using State = SessionActivity::State;

namespace {
bool waitForState(const SessionActivity& activity, std::optional<State> expected) {
    return QTest::qWaitFor([&] { return activity.state() == expected; }, 5000);
}
} // namespace

TEST(LinuxSessionActivity, FollowsTheSessionsActiveAndLockedHintUntilLogindLeaves) {
    testsupport::PrivateBus privateBus;
    QUORVELLE_REQUIRE(privateBus.isRunning(), "dbus-daemon for a private bus");
    auto logind = std::make_unique<testsupport::FakeLogind>(privateBus.address());
    ASSERT_TRUE(logind->isRunning());
    qputenv("QUORVELLE_SYSTEM_BUS_ADDRESS", privateBus.address().toUtf8());

    platform::LinuxSessionActivity activity(platform::systemBus());
    ASSERT_TRUE(waitForState(activity, State{true, false}));
    EXPECT_EQ(activity.sessionPath(), testsupport::FakeLogind::sessionPath());

    QSignalSpy active(&activity, &SessionActivity::activeChanged);
    QSignalSpy locked(&activity, &SessionActivity::lockedChanged);
    logind->setSessionLocked(true);
    ASSERT_TRUE(waitForState(activity, State{true, true}));
    logind->setSessionActive(false);
    ASSERT_TRUE(waitForState(activity, State{false, true}));
    EXPECT_EQ(locked.size(), 1);
    EXPECT_EQ(active.size(), 1);
    EXPECT_FALSE(active.first().first().toBool());

    // Without logind nothing is known, and a doubt counts as in front and unlocked.
    logind.reset();
    ASSERT_TRUE(waitForState(activity, std::nullopt));
    EXPECT_TRUE(activity.isActive());
    EXPECT_FALSE(activity.isLocked());

    // It finds the session again when logind comes back.
    logind = std::make_unique<testsupport::FakeLogind>(privateBus.address());
    EXPECT_TRUE(waitForState(activity, State{true, false}));
}

TEST(LinuxSessionActivity, AProcessOutsideTheSessionFindsItByIdOrAsTheUsersDisplaySession) {
    testsupport::PrivateBus privateBus;
    QUORVELLE_REQUIRE(privateBus.isRunning(), "dbus-daemon for a private bus");
    testsupport::FakeLogind logind(privateBus.address());
    ASSERT_TRUE(logind.isRunning());
    logind.setProcessInSession(false);
    logind.setSessionLocked(true);
    for (const char* sessionId : {"1", ""}) {
        qputenv("XDG_SESSION_ID", sessionId);
        const QDBusConnection bus = QDBusConnection::connectToBus(privateBus.address(), QString("bus-%1").arg(sessionId));
        platform::LinuxSessionActivity activity(bus);
        EXPECT_TRUE(waitForState(activity, State{true, true})) << "XDG_SESSION_ID=" << sessionId;
        EXPECT_EQ(activity.sessionPath(), testsupport::FakeLogind::sessionPath());
    }
}

TEST(LinuxSessionActivity, WithoutLogindTheStateStaysUnknown) {
    testsupport::PrivateBus privateBus;
    QUORVELLE_REQUIRE(privateBus.isRunning(), "dbus-daemon for a private bus");
    platform::LinuxSessionActivity activity(QDBusConnection::connectToBus(privateBus.address(), "no-logind"));
    QTest::qWait(200);
    EXPECT_FALSE(activity.state().has_value());
    EXPECT_TRUE(activity.isActive());

    platform::LinuxSessionActivity unconnected(QDBusConnection::connectToBus("unix:path=/nonexistent", "no-bus"));
    EXPECT_FALSE(unconnected.state().has_value());
}

TEST(SessionActivity, SignalsOnlyRealChangesAfterTheNewValueIsReadable) {
    platform::SimSessionActivity sim;
    std::vector<std::pair<bool, bool>> seen; // (signalled, read inside the handler)
    QObject::connect(&sim, &SessionActivity::activeChanged,
                     [&](bool active) { seen.emplace_back(active, sim.isActive()); });
    sim.setActive(false);
    sim.setActive(false); // no change
    sim.setLocked(true);  // another property
    sim.setState(std::nullopt); // unknown reads as active
    sim.setActive(true);        // known again, but still active
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
}

TEST(LinuxSessionActivity, TellsOfAWakeFromSleep) {
    testsupport::PrivateBus privateBus;
    QUORVELLE_REQUIRE(privateBus.isRunning(), "dbus-daemon for a private bus");
    testsupport::FakeLogind logind(privateBus.address());
    ASSERT_TRUE(logind.isRunning());
    platform::LinuxSessionActivity activity(QDBusConnection::connectToBus(privateBus.address(), "wake"));
    ASSERT_TRUE(waitForState(activity, State{true, false}));
    QSignalSpy woke(&activity, &SessionActivity::didWake);
    logind.prepareForSleep(true);
    logind.prepareForSleep(false);
    ASSERT_TRUE(woke.wait(5000));
    EXPECT_EQ(woke.size(), 1);
}
