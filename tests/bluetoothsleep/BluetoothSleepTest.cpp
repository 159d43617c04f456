#include "FakeBluez.h"
#include "FakeLogind.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "bluetoothsleep/BluetoothSleepService.h"
#include "bluetoothsleep/BluetoothSleepSettingsModel.h"
#include "bluetoothsleep/BluetoothSleepSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "core/settings/SettingsBinding.h"
#include "platform/hw/LinuxBluetoothPower.h"
#include "platform/hw/SimBluetoothPower.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/LinuxSessionActivity.h"
#include "platform/session/SimPowerInhibit.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
struct Simulated {
    Simulated() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        defaults.setValue(availabilityKey(AppFeature::bluetoothSleep), true);
        defaults.setValue(DefaultsKey::bluetoothSleepEnabled, true);
    }
    void settle() { testsupport::drainMainQueue(); }
    bool pending() const { return defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending); }

    platform::SimUserDefaults defaults;
    platform::SimBluetoothPower bluetooth;
    platform::SimSessionActivity session;
    platform::SimPowerInhibit power;
    BluetoothSleepService service{defaults, bluetooth, session, power};
};
} // namespace

TEST(BluetoothSleepSupport, PlansAndRestores) {
    using BluetoothSleepSupport::SleepPlan;
    EXPECT_EQ(BluetoothSleepSupport::sleepPlan(true, true), (SleepPlan{true, true}));
    EXPECT_EQ(BluetoothSleepSupport::sleepPlan(true, false), (SleepPlan{true, false}));
    EXPECT_EQ(BluetoothSleepSupport::sleepPlan(false, true), (SleepPlan{false, false}));
    int reads = 0;
    const auto off = [&] {
        ++reads;
        return false;
    };
    EXPECT_FALSE(BluetoothSleepSupport::restores(false, off));
    EXPECT_EQ(reads, 0); // read only when a restore is owed
    EXPECT_TRUE(BluetoothSleepSupport::restores(true, off));
    EXPECT_FALSE(BluetoothSleepSupport::restores(true, [] { return true; }));
}

TEST(BluetoothSleepService, SleepAndWakeAfterTheUsersWishes) {
    struct Row {
        const char* name;
        bool onBeforeSleep;
        bool restoreOnWake;
        bool switchedOnByHandMeanwhile;
        bool offAfterSleep;
        bool pendingWhileAsleep;
        bool onAfterWake;
    };
    const Row rows[] = {
        {"on, restored", true, true, false, true, true, true},
        {"on, not restored", true, false, false, true, false, false},
        {"already off: left alone", false, true, false, true, false, false},
        {"switched on by hand before the wake", true, true, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Simulated s;
        s.defaults.setValue(DefaultsKey::bluetoothSleepRestoreOnWake, row.restoreOnWake);
        s.bluetooth.setPoweredOn(row.onBeforeSleep);
        s.service.syncWithPreferences();
        s.settle();
        ASSERT_TRUE(s.service.isWatching());
        EXPECT_EQ(s.power.heldCount(platform::PowerInhibit::Kind::DelaySystemSleep), 1);

        s.session.sleep();
        s.settle();
        EXPECT_EQ(!s.bluetooth.isPoweredOn(), row.offAfterSleep);
        EXPECT_EQ(s.pending(), row.pendingWhileAsleep);
        EXPECT_EQ(s.power.heldCount(platform::PowerInhibit::Kind::DelaySystemSleep), 0); // the sleep may go on

        const int switches = s.bluetooth.switches();
        if (row.switchedOnByHandMeanwhile)
            s.bluetooth.setPoweredOn(true);
        s.session.wake();
        s.settle();
        EXPECT_EQ(s.bluetooth.isPoweredOn(), row.onAfterWake);
        EXPECT_FALSE(s.pending());
        if (row.switchedOnByHandMeanwhile) {
            EXPECT_EQ(s.bluetooth.switches(), switches); // found on: left as it is
        }
        EXPECT_EQ(s.power.heldCount(platform::PowerInhibit::Kind::DelaySystemSleep), 1);
    }
}

TEST(BluetoothSleepService, AnOwedRestoreIsSettledFirstEvenWhenTheFeatureIsOff) {
    Simulated s;
    // A crash between sleep and wake left the promise.
    s.defaults.setValue(DefaultsKey::bluetoothSleepRestorePending, true);
    s.defaults.setValue(DefaultsKey::bluetoothSleepEnabled, false);
    s.bluetooth.setPoweredOn(false);
    s.service.syncWithPreferences();
    s.settle();
    EXPECT_TRUE(s.bluetooth.isPoweredOn());
    EXPECT_FALSE(s.pending());
    EXPECT_FALSE(s.service.isWatching());

    // Repeated syncs with the feature on watch once.
    s.defaults.setValue(DefaultsKey::bluetoothSleepEnabled, true);
    s.service.syncWithPreferences();
    s.service.syncWithPreferences();
    s.settle();
    EXPECT_EQ(s.power.heldCount(), 1);
    // Off again: observers and the delay go.
    s.defaults.setValue(DefaultsKey::bluetoothSleepEnabled, false);
    s.service.syncWithPreferences();
    EXPECT_FALSE(s.service.isWatching());
    EXPECT_EQ(s.power.heldCount(), 0);
}

TEST(BluetoothSleepService, WithoutAControllerNothingHappens) {
    Simulated s;
    s.bluetooth.setHasController(false);
    s.defaults.setValue(DefaultsKey::bluetoothSleepRestorePending, true);
    s.service.syncWithPreferences();
    s.settle();
    EXPECT_EQ(s.service.isSupported(), false);
    EXPECT_FALSE(s.service.isWatching());
    EXPECT_TRUE(s.pending()); // not even the restore runs
}

TEST(BluetoothSleepService, BlueZIsSwitchedOffBeforeLogindsSleepAndBackOnAfterTheWake) {
    testsupport::PrivateBus bus;
    QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
    testsupport::FakeLogind logind(bus.address());
    testsupport::FakeBluez bluez(bus.address());
    ASSERT_TRUE(logind.isRunning() && bluez.isRunning());
    const auto connection = [&](const char* name) { return QDBusConnection::connectToBus(bus.address(), QLatin1String(name)); };
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(availabilityKey(AppFeature::bluetoothSleep), true);
    defaults.setValue(DefaultsKey::bluetoothSleepEnabled, true);
    platform::LinuxBluetoothPower bluetooth(connection("bluetooth"));
    platform::LinuxSessionActivity session(connection("session"));
    platform::LinuxPowerInhibit power(connection("inhibit"), QDBusConnection(QStringLiteral("no-session-bus")));
    const auto wait = [](const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); };

    {
        BluetoothSleepService service(defaults, bluetooth, session, power);
        service.syncWithPreferences();
        ASSERT_TRUE(wait([&] { return logind.heldInhibitors("sleep") == 1; }));
        EXPECT_TRUE(logind.inhibitCalls().last().endsWith("|delay"));

        logind.prepareForSleep(true);
        ASSERT_TRUE(wait([&] { return !bluez.isPowered() && logind.heldInhibitors("sleep") == 0; }));
        EXPECT_TRUE(defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending));
        logind.prepareForSleep(false);
        ASSERT_TRUE(wait([&] { return bluez.isPowered() && logind.heldInhibitors("sleep") == 1; }));
        EXPECT_FALSE(defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending));

        // Off for sleep once more, and the application goes before the wake.
        logind.prepareForSleep(true);
        ASSERT_TRUE(wait([&] { return !bluez.isPowered(); }));
    }
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending));
    EXPECT_TRUE(wait([&] { return logind.heldInhibitors("sleep") == 0; }));

    // The next run keeps the promise.
    BluetoothSleepService relaunched(defaults, bluetooth, session, power);
    relaunched.syncWithPreferences();
    EXPECT_TRUE(wait([&] { return bluez.isPowered(); }));
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending));
    EXPECT_EQ(bluez.powerWrites(), 4);
}

TEST(BluetoothSleepSettingsModel, TheSwitchSyncsTheServiceAndRestoreOnWakeDoesNot) {
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(availabilityKey(AppFeature::bluetoothSleep), true);
    platform::SimBluetoothPower bluetooth;
    platform::SimSessionActivity session;
    platform::SimPowerInhibit power;
    BluetoothSleepService service(defaults, bluetooth, session, power);
    BluetoothSleepSettingsModel card(service, defaults);
    EXPECT_TRUE(card.isSupported()); // unknown counts as supported
    EXPECT_TRUE(card.settings()->value(DefaultsKey::bluetoothSleepRestoreOnWake).toBool());
    card.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.isWatching(); }, 2000));
    card.settings()->write(DefaultsKey::bluetoothSleepRestoreOnWake, false);
    EXPECT_TRUE(service.isWatching());
    card.setEnabled(false);
    EXPECT_FALSE(service.isWatching());

    platform::SimBluetoothPower none;
    none.setHasController(false);
    BluetoothSleepService without(defaults, none, session, power);
    BluetoothSleepSettingsModel unsupported(without, defaults);
    without.syncWithPreferences();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !unsupported.isSupported(); }, 2000));
}
