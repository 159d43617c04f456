// The disk protection and the peripheral batteries against our own UDisks2, UPower and BlueZ on a
// private bus.
#include "monitor/DiskProtectionService.h"
#include "monitor/PeripheralBatterySampler.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/UDisksVolumes.h"
#include "platform/settings/SimUserDefaults.h"

#include "FakeBluez.h"
#include "FakeUDisks.h"
#include "FakeSystemTree.h"
#include "FakeUPower.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"

#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using State = DiskEjectState;

class DeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
    }
    void TearDown() override {
        protection.reset();
        volumes.reset();
        QDBusConnection::disconnectFromBus("device-services");
    }

    // The service over the fake, once the fake's objects are read.
    DiskProtectionService& makeProtection(int volumeCount) {
        volumes = std::make_unique<platform::UDisksVolumes>(QDBusConnection::connectToBus(bus.address(), "device-services"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return volumes->volumes().size() == volumeCount; }, 5000));
        protection = std::make_unique<DiskProtectionService>(
            defaults, clock, volumes.get(),
            [](const QString& name, const QString&, const QString&, const QSet<QString>& excluded) {
                return excluded.contains(name.toLower());
            });
        return *protection;
    }

    static DiskDeviceReading stick(const QString& mountPath, const QString& name, const QString& device,
                                   const QString& disk) {
        DiskDeviceReading d;
        d.id = d.mountPath = mountPath;
        d.name = name;
        d.bsdName = device;
        d.wholeDisk = disk;
        d.isRemovable = d.isEjectable = true;
        return d;
    }

    bool waitForState(const QString& id, State::Kind kind) {
        return QTest::qWaitFor([&] { return protection->states().contains(id) && protection->states().value(id).kind == kind; },
                               5000);
    }

    testsupport::PrivateBus bus;
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    std::unique_ptr<platform::UDisksVolumes> volumes;
    std::unique_ptr<DiskProtectionService> protection;
};

TEST_F(DeviceServicesTest, EjectAllUnmountsEveryVolumeAndEjectsEachDriveOnce) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addDrive({"card", true, true, false});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.addVolume({"sdb2", "usb", "/media/u/DATA", "DATA", "2222"});
    udisks.addVolume({"sdc1", "card", "/media/u/KEEP", "KEEP", "3333"});
    auto& service = makeProtection(3);
    service.addExcludedVolume(" keep ");
    QSignalSpy changed(&service, &DiskProtectionService::statesChanged);

    const auto first = stick("/media/u/STICK", "STICK", "sdb1", "sdb");
    service.ejectAll({first, stick("/media/u/DATA", "DATA", "sdb2", "sdb"), stick("/media/u/KEEP", "KEEP", "sdc1", "sdc")});
    ASSERT_TRUE(waitForState(first.id, State::Kind::ready));
    EXPECT_EQ(udisks.calls(), (QStringList{"Unmount sdb1", "Unmount sdb2", "PowerOff usb"}));
    EXPECT_EQ(service.states().keys(), QStringList{first.id}); // one state per disk
    EXPECT_EQ(changed.first().size(), 0);
    EXPECT_EQ(changed.size(), 2); // ejecting, then ready
    EXPECT_TRUE(udisks.hasDrive("card"));
}

TEST_F(DeviceServicesTest, ABusyUnmountFailsWithTheDaemonsMessage) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.setUnmountError("sdb1", "org.freedesktop.UDisks2.Error.DeviceBusy",
                           "Error unmounting /dev/sdb1: target is busy");
    auto& service = makeProtection(1);
    const auto disk = stick("/media/u/STICK", "STICK", "sdb1", "sdb");
    service.eject(disk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.state(disk) == State::ejecting(); }, 5000));
    ASSERT_TRUE(waitForState(disk.id, State::Kind::failed));
    EXPECT_EQ(service.state(disk), State::failed("Error unmounting /dev/sdb1: target is busy"));
    EXPECT_TRUE(udisks.hasDrive("usb"));

    // Built-in disks and disks without a known device are never touched.
    DiskDeviceReading internal = disk;
    internal.id = "/";
    internal.isInternal = true;
    DiskDeviceReading unknown = disk;
    unknown.id = "/media/u/X";
    unknown.bsdName = unknown.wholeDisk = std::nullopt;
    service.eject(internal);
    service.eject(unknown);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.states().size(), 1);
}

TEST_F(DeviceServicesTest, AnEjectNeverAnsweredFailsAfterAMinute) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.setUnmountUnanswered("sdb1");
    auto& service = makeProtection(1);
    const auto disk = stick("/media/u/STICK", "STICK", "sdb1", "sdb");
    service.eject(disk);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return udisks.calls() == QStringList{"Unmount sdb1"} && service.state(disk) == State::ejecting(); }, 5000));
    clock.advance(59.9);
    EXPECT_EQ(service.state(disk), State::ejecting());
    clock.advance(0.1);
    ASSERT_TRUE(service.state(disk));
    EXPECT_EQ(service.state(disk)->kind, State::Kind::failed);
    EXPECT_FALSE(service.state(disk)->message.isEmpty());
}

TEST_F(DeviceServicesTest, TheExclusionListIsKeptSanitized) {
    defaults.setValue("diskEjectExcludedVolumes", QStringList{" Backup ", "", "backup", "Photos"});
    auto& service = makeProtection(0);
    EXPECT_EQ(service.excludedVolumes(), (QStringList{"Backup", "Photos"}));
    EXPECT_EQ(defaults.stringArrayValue("diskEjectExcludedVolumes"), (QStringList{"Backup", "Photos"}));
    service.addExcludedVolume("PHOTOS");
    service.addExcludedVolume("  ");
    EXPECT_EQ(service.excludedVolumes(), (QStringList{"Backup", "Photos"}));
    service.removeExcludedVolume("backup");
    EXPECT_EQ(defaults.stringArrayValue("diskEjectExcludedVolumes"), QStringList{"Photos"});
    EXPECT_TRUE(service.isExcluded(stick("/media/u/P", "photos", "sdd1", "sdd")));
}

TEST_F(DeviceServicesTest, KeyboardOfUPowerAndHeadsetOfBlueZInOneSample) {
    testsupport::FakeUPower upower(bus.address());
    testsupport::FakeBluez bluez(bus.address());
    ASSERT_TRUE(upower.isRunning() && bluez.isRunning());
    upower.addDevice("line_power_AC", {{"Type", 1u}, {"Model", ""}});
    upower.addDevice("keyboard_hid", {{"Type", 6u}, {"Model", "K380"}, {"Percentage", 45.0},
                                      {"NativePath", "hid-34:88:5d:01-battery"}});
    bluez.addDevice({"AA:BB:CC:00:00:01", "WH-1000XM4", true, 0x240404, "audio-headset", 12, std::nullopt});
    bluez.addDevice({"AA:BB:CC:00:00:02", "Stylus", true, 0, "", std::nullopt, QByteArray(1, char(80))});
    bluez.addDevice({"AA:BB:CC:00:00:03", "Old Mouse", false, 0x580, "input-mouse", 5, std::nullopt});
    testsupport::FakeSystemTree none;
    PeripheralBatterySampler sampler(none.systemRoot(), QDBusConnection::connectToBus(bus.address(), "device-services"),
                                     clock);
    sampler.setEnabled(true);
    // The first sample starts the Bluetooth refresh and has the fast source only.
    EXPECT_EQ(sampler.sample(10).devices.size(), 1);
    ASSERT_TRUE(sampler.waitForBluetooth(10000));
    const PeripheralBatterySample sample = sampler.sample(11);
    ASSERT_EQ(sample.devices.size(), 3);
    EXPECT_EQ(sample.devices[0], (PeripheralBatteryDevice{"Bluetooth:AA:BB:CC:00:00:01", "WH-1000XM4", 12,
                                                          PeripheralBatteryKind::audio}));
    EXPECT_EQ(sample.devices[1], (PeripheralBatteryDevice{"NativePath:hid-34:88:5d:01-battery", "K380", 45,
                                                          PeripheralBatteryKind::keyboard}));
    EXPECT_EQ(sample.devices[2].id, "BluetoothGATT:AA:BB:CC:00:00:02");
    EXPECT_EQ(sample.devices[2].percent, 80);
    EXPECT_EQ(sample.observedAt.value("K380"), 0); // by id only
    EXPECT_EQ(sample.observedAt.value("NativePath:hid-34:88:5d:01-battery"), 11);
    EXPECT_EQ(sample.observedAt.value("Bluetooth:AA:BB:CC:00:00:01"), 10);
}

TEST_F(DeviceServicesTest, SwitchingOffDuringARefreshDropsItsResult) {
    testsupport::FakeUPower upower(bus.address());
    testsupport::FakeBluez bluez(bus.address());
    ASSERT_TRUE(upower.isRunning() && bluez.isRunning());
    bluez.addDevice({"AA:BB:CC:00:00:01", "WH-1000XM4", true, 0x240404, "audio-headset", 12, std::nullopt});
    testsupport::FakeSystemTree none;
    PeripheralBatterySampler sampler(none.systemRoot(), QDBusConnection::connectToBus(bus.address(), "device-services"),
                                     clock);
    bluez.holdListings(true);
    sampler.setEnabled(true);
    sampler.sample(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bluez.listings() == 1; }, 5000));
    sampler.setEnabled(false);
    bluez.holdListings(false); // the answer comes after the switch
    ASSERT_TRUE(sampler.waitForBluetooth(10000));

    // On again: a new refresh starts at once (held this time), and nothing of the old one is there.
    bluez.holdListings(true);
    sampler.setEnabled(true);
    EXPECT_TRUE(sampler.sample(20).devices.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bluez.listings() == 2; }, 5000));
    bluez.holdListings(false);
    ASSERT_TRUE(sampler.waitForBluetooth(10000));
    EXPECT_EQ(sampler.sample(21).devices.size(), 1);
}

} // namespace
