#include "FakeLogind.h"
#include "FakeScreenSaver.h"
#include "PrivateBus.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::LinuxPowerInhibit;
using platform::PowerInhibit;

namespace {
constexpr auto kSleep = PowerInhibit::Kind::PreventUserIdleSystemSleep;

// A private bus with the fake logind on it, named as the system bus.
struct LogindOnABus {
    LogindOnABus() {
        if (!bus.isRunning())
            return;
        logind = std::make_unique<testsupport::FakeLogind>(bus.address());
        qputenv("QUORVELLE_SYSTEM_BUS_ADDRESS", bus.address().toUtf8());
    }
    bool isRunning() const { return logind && logind->isRunning(); }

    // Every copy of every lock's descriptor is closed, in this process and in the bus daemon
    // that carried it here.
    bool waitUntilNothingHeld() const {
        return QTest::qWaitFor([this] { return logind->heldInhibitors() == 0; }, 5000);
    }
    bool waitForCalls(int count) const {
        return QTest::qWaitFor([this, count] { return logind->inhibitCalls().size() == count; }, 5000);
    }

    // A bus of the test's own: tests run in parallel and each fake wants logind's name.
    testsupport::PrivateBus bus;
    std::unique_ptr<testsupport::FakeLogind> logind;
};

QList<QPair<PowerInhibit::AssertionID, int>> answers(const QSignalSpy& spy) {
    QList<QPair<PowerInhibit::AssertionID, int>> result;
    for (const QList<QVariant>& args : spy)
        result.append({args.at(0).value<PowerInhibit::AssertionID>(), args.at(1).toInt()});
    return result;
}
} // namespace

TEST(LinuxPowerInhibit, HoldsALogindLockUntilReleased) {
    LogindOnABus fixture;
    ASSERT_TRUE(fixture.isRunning());
    const QDBusConnection bus = platform::systemBus();
    ASSERT_TRUE(LinuxPowerInhibit::isAvailable(bus));

    LinuxPowerInhibit inhibit(bus);
    QSignalSpy finished(&inhibit, &PowerInhibit::creationFinished);
    const auto id = inhibit.create(kSleep, "Quorvelle selftest");
    ASSERT_TRUE(id);
    EXPECT_TRUE(inhibit.isHeld(id.value())); // while logind is asked
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(answers(finished), (QList<QPair<PowerInhibit::AssertionID, int>>{{id.value(), 0}}));
    EXPECT_EQ(fixture.logind->inhibitCalls(), QStringList{"idle|Quorvelle|Quorvelle selftest|block"});
    EXPECT_TRUE(inhibit.isHeld(id.value()));
    EXPECT_EQ(fixture.logind->heldInhibitors(), 1);

    // A program started meanwhile does not inherit the lock: the release ends it while the
    // program still runs.
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted(5000));
    inhibit.release(id.value());
    EXPECT_FALSE(inhibit.isHeld(id.value()));
    EXPECT_TRUE(fixture.waitUntilNothingHeld());
    EXPECT_EQ(child.state(), QProcess::Running);
    child.kill();
    child.waitForFinished(5000);
}

TEST(LinuxPowerInhibit, ALockReleasedOrLeftBeforeLogindAnswersIsClosedWhenTheAnswerArrives) {
    LogindOnABus fixture;
    ASSERT_TRUE(fixture.isRunning());
    const QDBusConnection bus = platform::systemBus();

    LinuxPowerInhibit inhibit(bus);
    QSignalSpy finished(&inhibit, &PowerInhibit::creationFinished);
    const auto released = inhibit.create(kSleep, "released");
    ASSERT_TRUE(released);
    inhibit.release(released.value());
    EXPECT_FALSE(inhibit.isHeld(released.value()));
    ASSERT_TRUE(fixture.waitForCalls(1));
    EXPECT_TRUE(fixture.waitUntilNothingHeld());
    EXPECT_TRUE(finished.isEmpty());

    // The same when the service itself goes before the answer.
    auto leaving = std::make_unique<LinuxPowerInhibit>(bus);
    ASSERT_TRUE(leaving->create(kSleep, "left"));
    leaving.reset();
    ASSERT_TRUE(fixture.waitForCalls(2));
    EXPECT_TRUE(fixture.waitUntilNothingHeld());

    // A later assertion of the first service is unaffected.
    const auto kept = inhibit.create(kSleep, "kept");
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(answers(finished), (QList<QPair<PowerInhibit::AssertionID, int>>{{kept.value(), 0}}));
    EXPECT_EQ(fixture.logind->heldInhibitors(), 1);
}

TEST(LinuxPowerInhibit, ARefusalArrivesAsTheAnswerAndEndsTheAssertion) {
    LogindOnABus fixture;
    ASSERT_TRUE(fixture.isRunning());
    fixture.logind->setRefuseInhibit(true);
    LinuxPowerInhibit inhibit(platform::systemBus());
    QSignalSpy finished(&inhibit, &PowerInhibit::creationFinished);
    const auto id = inhibit.create(kSleep, "x");
    ASSERT_TRUE(id);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(answers(finished), (QList<QPair<PowerInhibit::AssertionID, int>>{{id.value(), LinuxPowerInhibit::refused}}));
    EXPECT_FALSE(inhibit.isHeld(id.value()));

    // Command-line modes wait for the answer and see the refusal as the failure.
    const auto waited = inhibit.createAndWait(kSleep, "x");
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error(), LinuxPowerInhibit::refused);
    fixture.logind->setRefuseInhibit(false);
    const auto granted = inhibit.createAndWait(kSleep, "x");
    ASSERT_TRUE(granted);
    EXPECT_TRUE(inhibit.isHeld(granted.value()));
    EXPECT_EQ(fixture.logind->heldInhibitors(), 1);
}

TEST(LinuxPowerInhibit, WithoutLogindCreationFailsWithACode) {
    testsupport::PrivateBus privateBus;
    ASSERT_TRUE(privateBus.isRunning());
    const QDBusConnection bus = QDBusConnection::connectToBus(privateBus.address(), QStringLiteral("no-logind"));
    EXPECT_FALSE(LinuxPowerInhibit::isAvailable(bus));
    LinuxPowerInhibit inhibit(bus);
    const auto waited = inhibit.createAndWait(kSleep, "x");
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error(), LinuxPowerInhibit::noService);

    // Without a bus it cannot even be asked.
    LinuxPowerInhibit unconnected(QDBusConnection(QStringLiteral("never-connected")),
                                  QDBusConnection(QStringLiteral("never-connected")));
    const auto result = unconnected.create(kSleep, "x");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), LinuxPowerInhibit::noService);
}

TEST(SimPowerInhibit, AnswersLikeTheSystemAndFailsOnRequest) {
    platform::SimPowerInhibit sim;
    QSignalSpy finished(&sim, &PowerInhibit::creationFinished);
    const auto id = sim.create(kSleep, "a");
    ASSERT_TRUE(id);
    EXPECT_EQ(sim.heldCount(), 1);
    EXPECT_TRUE(finished.isEmpty()); // the answer comes on the next turn
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_EQ(answers(finished), (QList<QPair<PowerInhibit::AssertionID, int>>{{id.value(), 0}}));
    sim.release(id.value());
    EXPECT_EQ(sim.heldCount(), 0);

    sim.setRefusalCode(-536870211);
    EXPECT_EQ(sim.createAndWait(kSleep, "b").error(), -536870211);
    EXPECT_EQ(sim.heldCount(), 0);
    sim.setFailureCode(-536870212);
    EXPECT_EQ(sim.create(kSleep, "c").error(), -536870212);
}

TEST(LinuxPowerInhibit, EachKindTakesItsOwnLock) {
    LogindOnABus fixture;
    ASSERT_TRUE(fixture.isRunning());
    LinuxPowerInhibit inhibit(platform::systemBus(), QDBusConnection(QStringLiteral("never-connected")));
    for (auto kind : {PowerInhibit::Kind::PreventLidSwitchSleep, PowerInhibit::Kind::DelaySystemSleep})
        ASSERT_TRUE(inhibit.createAndWait(kind, "why"));
    EXPECT_EQ(fixture.logind->inhibitCalls(),
              (QStringList{"handle-lid-switch|Quorvelle|why|block", "sleep|Quorvelle|why|delay"}));
    EXPECT_EQ(fixture.logind->heldInhibitors("sleep"), 1);

    // The display has no logind lock: without a screen saver or portal it cannot be held.
    const auto display = inhibit.create(PowerInhibit::Kind::PreventUserIdleDisplaySleep, "why");
    ASSERT_FALSE(display);
    EXPECT_EQ(display.error(), LinuxPowerInhibit::noService);
}

TEST(LinuxPowerInhibit, TheDisplayIsHeldThroughTheScreenSaversCookieUntilReleased) {
    testsupport::PrivateBus session;
    ASSERT_TRUE(session.isRunning());
    testsupport::FakeScreenSaver saver(session.address());
    ASSERT_TRUE(saver.isRunning());
    const QDBusConnection sessionBus = QDBusConnection::connectToBus(session.address(), QStringLiteral("inhibit-session"));
    constexpr auto kDisplay = PowerInhibit::Kind::PreventUserIdleDisplaySleep;
    const auto active = [&](int count) { return QTest::qWaitFor([&] { return saver.activeInhibitions() == count; }, 5000); };

    auto inhibit = std::make_unique<LinuxPowerInhibit>(QDBusConnection(QStringLiteral("never-connected")), sessionBus);
    const auto id = inhibit->createAndWait(kDisplay, "Quorvelle: keep the display on");
    ASSERT_TRUE(id);
    EXPECT_EQ(saver.inhibitCalls(), QStringList{"Quorvelle|Quorvelle: keep the display on"});
    EXPECT_TRUE(active(1));
    inhibit->release(id.value());
    EXPECT_TRUE(active(0));

    // Released before the cookie arrives: the cookie is given back as soon as it does.
    const auto early = inhibit->create(kDisplay, "early");
    ASSERT_TRUE(early);
    inhibit->release(early.value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return saver.inhibitCalls().size() == 2; }, 5000));
    EXPECT_TRUE(active(0));

    // A service that goes away gives back what it holds.
    ASSERT_TRUE(inhibit->createAndWait(kDisplay, "held"));
    EXPECT_TRUE(active(1));
    inhibit.reset();
    EXPECT_TRUE(active(0));
}
