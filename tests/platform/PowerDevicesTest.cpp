#include "FakeBluez.h"
#include "FakeLogind.h"
#include "FakeSystemTree.h"
#include "FakeUPower.h"
#include "PrivateBus.h"
#include "platform/hw/LinuxBacklight.h"
#include "platform/hw/LinuxBluetoothPower.h"
#include "platform/hw/LinuxPowerSourceEvents.h"
#include "platform/session/LinuxPowerManagement.h"
#include "platform/session/SessionActivitySupport.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::PowerManagement;

namespace {
// A bus of the test's own standing in for the system bus.
struct SystemBusWithLogind {
    SystemBusWithLogind() {
        if (bus.isRunning())
            logind = std::make_unique<testsupport::FakeLogind>(bus.address());
    }
    bool isRunning() const { return logind && logind->isRunning(); }
    QDBusConnection connection(const char* name) const {
        return QDBusConnection::connectToBus(bus.address(), QLatin1String(name));
    }

    testsupport::PrivateBus bus;
    std::unique_ptr<testsupport::FakeLogind> logind;
};

template <class T>
std::optional<T> waitFor(const std::function<void(std::function<void(T)>)>& ask) {
    std::optional<T> answer;
    ask([&](T value) { answer = value; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer;
}
} // namespace

TEST(SessionActivitySupport, EveryDoubtCountsAsInFrontOfAnUnlockedScreen) {
    struct Row {
        const char* name;
        std::optional<QVariantMap> session;
        bool onConsole;
        bool locked;
    };
    const Row rows[] = {
        {"no session", std::nullopt, true, false},
        {"empty", QVariantMap{}, true, false},
        {"booleans", QVariantMap{{"Active", false}, {"LockedHint", true}}, false, true},
        {"numbers", QVariantMap{{"Active", 0}, {"LockedHint", 1u}}, false, true},
        {"texts", QVariantMap{{"Active", "no"}, {"LockedHint", "yes"}}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionActivitySupport::isOnConsole(row.session), row.onConsole);
        EXPECT_EQ(SessionActivitySupport::isScreenLocked(row.session), row.locked);
    }
}

TEST(LinuxPowerManagement, ReadsTheLidItsPolicyAndTheLocksAndAsksToSleep) {
    SystemBusWithLogind system;
    ASSERT_TRUE(system.isRunning());
    platform::LinuxPowerManagement power(system.connection("power-management"));

    system.logind->setLidClosed(true);
    system.logind->setHandleLidSwitch(QStringLiteral("suspend"));
    QDBusConnection holder = system.connection("lock-holder");
    QDBusMessage inhibit = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                          "org.freedesktop.login1.Manager", "Inhibit");
    inhibit << "sleep" << "Other" << "busy" << "block";
    const QDBusMessage lock = holder.call(inhibit);
    ASSERT_EQ(lock.type(), QDBusMessage::ReplyMessage);

    const auto state = waitFor<PowerManagement::LidSleepState>(
        [&](auto done) { power.readLidSleepState(std::move(done)); });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->lidClosed, true);
    EXPECT_EQ(state->sleepsOnLidClose, true);
    ASSERT_TRUE(state->inhibitors);
    ASSERT_EQ(state->inhibitors->size(), 1);
    EXPECT_EQ(state->inhibitors->first().what, "sleep");
    EXPECT_EQ(state->inhibitors->first().mode, "block");
    EXPECT_EQ(power.lidClosed(), true);

    system.logind->setHandleLidSwitch(QStringLiteral("ignore"));
    EXPECT_EQ(power.readLidSleepStateNow().sleepsOnLidClose, false);

    EXPECT_EQ(waitFor<bool>([&](auto done) { power.requestSleep(std::move(done)); }), true);
    system.logind->setRefuseSuspend(true);
    EXPECT_FALSE(power.requestSleepNow());
    EXPECT_EQ(system.logind->suspendCalls(), 2);
}

TEST(LinuxPowerManagement, FollowsTheLidOnlyWhileWatched) {
    SystemBusWithLogind system;
    ASSERT_TRUE(system.isRunning());
    platform::LinuxPowerManagement power(system.connection("lid-watch"));
    QSignalSpy changed(&power, &PowerManagement::lidChanged);

    power.setWatchingLid(true);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(power.lidClosed(), false);
    // Announced at once; unannounced within a poll.
    system.logind->setLidClosed(true, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return power.lidClosed() == true; }, 1000));
    system.logind->setLidClosed(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return power.lidClosed() == false; }, 5000));

    power.setWatchingLid(false);
    const int seen = int(changed.size());
    system.logind->setLidClosed(true, true);
    QTest::qWait(platform::LinuxPowerManagement::lidPollMs + 500);
    EXPECT_EQ(changed.size(), seen);
}

TEST(LinuxBacklight, ReadsThePanelFromSysfsAndSetsItThroughLogind) {
    SystemBusWithLogind system;
    ASSERT_TRUE(system.isRunning());
    testsupport::FakeSystemTree tree;
    tree.write("/sys/class/backlight/acpi_video0/type", "firmware\n")
        .write("/sys/class/backlight/acpi_video0/max_brightness", "15\n")
        .write("/sys/class/backlight/acpi_video0/brightness", "3\n")
        .write("/sys/class/backlight/intel_backlight/type", "raw\n")
        .write("/sys/class/backlight/intel_backlight/max_brightness", "1000\n")
        .write("/sys/class/backlight/intel_backlight/brightness", "600\n");
    platform::LinuxBacklight backlight(tree.systemRoot(), system.connection("backlight"));
    EXPECT_EQ(backlight.device(), "acpi_video0"); // the firmware's interface comes first
    EXPECT_DOUBLE_EQ(backlight.level().value(), 0.2);

    tree.remove("/sys/class/backlight/acpi_video0");
    EXPECT_EQ(backlight.device(), "intel_backlight");
    EXPECT_DOUBLE_EQ(backlight.level().value(), 0.6);
    EXPECT_EQ(waitFor<bool>([&](auto done) { backlight.setLevel(0.6, std::move(done)); }), true);
    EXPECT_EQ(waitFor<bool>([&](auto done) { backlight.setLevel(0, std::move(done)); }), true);
    EXPECT_EQ(system.logind->brightnessCalls(), (QStringList{"backlight|intel_backlight|600", "backlight|intel_backlight|0"}));

    tree.remove("/sys/class/backlight/intel_backlight");
    EXPECT_FALSE(backlight.level());
    EXPECT_EQ(waitFor<bool>([&](auto done) { backlight.setLevel(1, std::move(done)); }), false);
}

TEST(LinuxBluetoothPower, FindsTheAdapterAndSwitchesIt) {
    testsupport::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bluetooth"));
    platform::LinuxBluetoothPower bluetooth(connection);
    // No BlueZ: no controller.
    EXPECT_EQ(waitFor<std::optional<bool>>([&](auto done) { bluetooth.readPower(std::move(done)); }),
              std::optional<std::optional<bool>>(std::in_place, std::nullopt));
    EXPECT_EQ(waitFor<bool>([&](auto done) { bluetooth.setPower(true, std::move(done)); }), false);

    testsupport::FakeBluez bluez(bus.address());
    ASSERT_TRUE(bluez.isRunning());
    EXPECT_EQ(waitFor<std::optional<bool>>([&](auto done) { bluetooth.readPower(std::move(done)); }),
              std::optional<std::optional<bool>>(true));
    EXPECT_EQ(waitFor<bool>([&](auto done) { bluetooth.setPower(false, std::move(done)); }), true);
    EXPECT_FALSE(bluez.isPowered());
    EXPECT_EQ(waitFor<std::optional<bool>>([&](auto done) { bluetooth.readPower(std::move(done)); }),
              std::optional<std::optional<bool>>(false));
    EXPECT_EQ(bluez.powerWrites(), 1);
}

TEST(LinuxPowerSourceEvents, AnnouncesUPowersChangesWhileStarted) {
    testsupport::PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    testsupport::FakeUPower upower(bus.address());
    ASSERT_TRUE(upower.isRunning());
    platform::LinuxPowerSourceEvents events(QDBusConnection::connectToBus(bus.address(), QStringLiteral("power-sources")));
    QSignalSpy changed(&events, &platform::PowerSourceEvents::changed);
    events.start();
    // A round trip, so that the match rule is in place before the change.
    QDBusConnection::connectToBus(bus.address(), QStringLiteral("power-sources")).interface()->serviceOwner("org.freedesktop.UPower");
    upower.setOnBattery(true);
    ASSERT_TRUE(changed.wait(5000));
    events.stop();
    upower.setOnBattery(false);
    EXPECT_FALSE(changed.wait(300));
    EXPECT_EQ(changed.size(), 1);
}
