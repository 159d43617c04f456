#include "monitor/DiskDriveHealth.h"
#include "monitor/DiskMenuBarStyle.h"
#include "monitor/DiskReadings.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtDBus/QDBusObjectPath>
#include <gtest/gtest.h>

namespace {
DiskDeviceReading device(QString id, std::optional<QString> ioCounterID, std::optional<QString> wholeDisk,
                         std::optional<QString> bsdName) {
    DiskDeviceReading d;
    d.id = std::move(id);
    d.ioCounterID = std::move(ioCounterID);
    d.wholeDisk = std::move(wholeDisk);
    d.bsdName = std::move(bsdName);
    return d;
}
} // namespace

TEST(DiskSupport, NumbersHealthAndTemperatures) {
    EXPECT_EQ(DiskSupport::uint(QVariant(" 42 \n")), 42u);
    EXPECT_EQ(DiskSupport::uint(QVariant("+7")), 7u);
    EXPECT_EQ(DiskSupport::uint(QVariant(-1)), std::nullopt);
    EXPECT_EQ(DiskSupport::uint(QVariant(true)), 1u);
    EXPECT_EQ(DiskSupport::uint(QVariant(12.9)), 12u);
    for (const char* bad : {"", "-3", "1.5", "x1", "99999999999999999999"})
        EXPECT_EQ(DiskSupport::uint(QVariant(bad)), std::nullopt) << bad;
    EXPECT_EQ(DiskSupport::uint(QVariant()), std::nullopt);

    EXPECT_EQ(DiskSupport::nvmeBytes(1, std::nullopt), 512000u);
    EXPECT_EQ(DiskSupport::nvmeBytes(1, 1), (std::uint64_t(1) << 32 | 1) * 512000);
    EXPECT_EQ(DiskSupport::nvmeBytes(0, std::uint64_t(1) << 32), std::nullopt);
    EXPECT_EQ(DiskSupport::nvmeBytes(std::nullopt, 1), std::nullopt);
    EXPECT_EQ(DiskSupport::nvmeBytes(std::uint64_t(1) << 62, std::nullopt), std::nullopt);

    EXPECT_EQ(DiskSupport::celsius(40), 40.0);
    for (const std::uint64_t odd : {0, 126, 140, 151, 500})
        EXPECT_EQ(DiskSupport::celsius(odd), std::nullopt) << odd;
    EXPECT_NEAR(*DiskSupport::celsius(300), 26.85, 1e-9);
    EXPECT_EQ(DiskSupport::celsius(std::nullopt), std::nullopt);

    EXPECT_EQ(DiskSupport::healthPercent(3), 97);
    EXPECT_EQ(DiskSupport::healthPercent(100), 0);
    EXPECT_EQ(DiskSupport::healthPercent(250), 0);
    EXPECT_EQ(DiskSupport::healthPercent(std::nullopt), std::nullopt);
}

TEST(DiskSupport, HealthRecordFromStatusAndVendorFigures) {
    EXPECT_EQ(DiskSupport::smartReading(QString(""), {}), std::nullopt);
    EXPECT_EQ(DiskSupport::smartReading(std::nullopt, {}), std::nullopt);
    const auto statusOnly = DiskSupport::smartReading(QString("Verified"), {});
    ASSERT_TRUE(statusOnly);
    EXPECT_TRUE(statusOnly->hasDetails());
    EXPECT_EQ(statusOnly->temperatureCelsius, std::nullopt);

    const auto full = DiskSupport::smartReading(
        std::nullopt, {{"DATA_UNITS_READ_0", 2}, {"DATA_UNITS_WRITTEN_0", "3"}, {"TEMPERATURE", 310},
                       {"PERCENTAGE_USED", 4}, {"POWER_CYCLES_0", 9}, {"POWER_ON_HOURS_0", 1200},
                       {"UNSAFE_SHUTDOWNS_0", 1}, {"MEDIA_ERRORS_0", 0}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, std::nullopt);
    EXPECT_EQ(full->totalReadBytes, 1024000u);
    EXPECT_EQ(full->totalWrittenBytes, 1536000u);
    EXPECT_NEAR(*full->temperatureCelsius, 36.85, 1e-9);
    EXPECT_EQ(full->healthPercent, 96);
    EXPECT_EQ(full->powerCycles, 9u);
    EXPECT_EQ(full->powerOnHours, 1200u);
    EXPECT_EQ(full->unsafeShutdowns, 1u);
    EXPECT_EQ(full->mediaErrors, 0u);
}

TEST(DiskReading, FractionsEjectAndOneDevicePerDisk) {
    DiskDeviceReading d;
    EXPECT_EQ(d.usedFraction(), 0); // 0 bytes in all
    d.totalBytes = 100;
    d.usedBytes = 25;
    EXPECT_EQ(d.usedFraction(), 0.25);
    d.usedBytes = 150;
    EXPECT_EQ(d.usedFraction(), 1);

    const struct {
        bool internal, removable, ejectable;
        std::optional<QString> wholeDisk, bsdName;
        bool canEject;
        std::optional<QString> ejectName;
    } cases[] = {
        {true, true, true, "sda", "sda1", false, "sda"},
        {false, true, false, std::nullopt, std::nullopt, false, std::nullopt},
        {false, true, false, std::nullopt, "sdb1", true, "sdb1"},
        {false, false, true, "sdc", "sdc1", true, "sdc"},
        {false, false, false, "sdd", "sdd1", false, "sdd"},
    };
    for (const auto& c : cases) {
        DiskDeviceReading e;
        e.isInternal = c.internal;
        e.isRemovable = c.removable;
        e.isEjectable = c.ejectable;
        e.wholeDisk = c.wholeDisk;
        e.bsdName = c.bsdName;
        EXPECT_EQ(e.canEject(), c.canEject) << c.bsdName.value_or("-").toStdString();
        EXPECT_EQ(e.ejectBSDName(), c.ejectName);
    }

    const DiskReading reading{{device("/", "nvme0n1", "nvme0n1", "dm-0"), device("/boot", "nvme0n1", "nvme0n1", "p1"),
                               device("/a", std::nullopt, "sdb", "sdb1"), device("/b", std::nullopt, "sdb", "sdb2"),
                               device("/c", std::nullopt, std::nullopt, "sr0"), device("/tank", {}, {}, {}),
                               device("/pool", {}, {}, {})}};
    QStringList ids;
    for (const DiskDeviceReading& unique : reading.uniqueIODevices())
        ids << unique.id;
    EXPECT_EQ(ids, (QStringList{"/", "/a", "/c", "/tank", "/pool"}));
}

TEST(DiskMenuBarStyle, StoredChoiceAndValues) {
    platform::SimUserDefaults defaults;
    EXPECT_EQ(DiskMenuBarStyleSupport::current(defaults), DiskMenuBarStyle::percent);
    for (const auto& [stored, style] : {std::pair{"free", DiskMenuBarStyle::free}, {"used", DiskMenuBarStyle::used},
                                        {"Used", DiskMenuBarStyle::percent}, {"bytes", DiskMenuBarStyle::percent}}) {
        defaults.setValue("menuBarDiskStyle", QString(stored));
        EXPECT_EQ(DiskMenuBarStyleSupport::current(defaults), style) << stored;
    }
    DiskDeviceReading d;
    d.totalBytes = 1000;
    d.usedBytes = 420;
    d.freeBytes = 580;
    EXPECT_EQ(DiskMenuBarStyleSupport::value(DiskMenuBarStyle::percent, d), "42%");
    EXPECT_EQ(DiskMenuBarStyleSupport::minimumValue(DiskMenuBarStyle::free), "1000 GB");
    EXPECT_TRUE(DiskMenuBarStyleSupport::showsPercentage(DiskMenuBarStyle::percent));
    EXPECT_FALSE(DiskMenuBarStyleSupport::showsPercentage(DiskMenuBarStyle::used));
}

TEST(DiskDriveHealth, ATAAndNVMeFiguresOfTheDiskService) {
    const auto block = [](const char* device, const char* drive) {
        return QHash<QString, QVariantMap>{
            {"org.freedesktop.UDisks2.Block",
             {{"Device", QByteArray(device) + '\0'},
              {"Drive", QVariant::fromValue(QDBusObjectPath(QString("/org/freedesktop/UDisks2/drives/") + drive))}}}};
    };
    platform::UDisksVolumes::Objects objects{
        {"/org/freedesktop/UDisks2/block_devices/sda", block("/dev/sda", "ata")},
        {"/org/freedesktop/UDisks2/block_devices/sda1", block("/dev/sda1", "ata")},
        {"/org/freedesktop/UDisks2/block_devices/sdb", block("/dev/sdb", "failing")},
        {"/org/freedesktop/UDisks2/block_devices/sdc", block("/dev/sdc", "unread")},
        {"/org/freedesktop/UDisks2/block_devices/nvme0n1", block("/dev/nvme0n1", "nvme")},
        {"/org/freedesktop/UDisks2/drives/ata",
         {{"org.freedesktop.UDisks2.Drive.Ata",
           {{"SmartSupported", true}, {"SmartEnabled", true}, {"SmartUpdated", qulonglong(1700000000)},
            {"SmartFailing", false}, {"SmartTemperature", 308.15}, {"SmartPowerOnSeconds", qulonglong(36000)}}}}},
        {"/org/freedesktop/UDisks2/drives/failing",
         {{"org.freedesktop.UDisks2.Drive.Ata",
           {{"SmartSupported", true}, {"SmartEnabled", true}, {"SmartUpdated", qulonglong(1)}, {"SmartFailing", true},
            {"SmartTemperature", 0.0}, {"SmartPowerOnSeconds", qulonglong(0)}}}}},
        {"/org/freedesktop/UDisks2/drives/unread",
         {{"org.freedesktop.UDisks2.Drive.Ata",
           {{"SmartSupported", true}, {"SmartEnabled", true}, {"SmartUpdated", qulonglong(0)}}}}},
        {"/org/freedesktop/UDisks2/drives/nvme",
         {{"org.freedesktop.UDisks2.NVMe.Controller",
           {{"SmartUpdated", qulonglong(5)}, {"SmartTemperature", ushort(318)}, {"SmartPowerOnHours", qulonglong(77)},
            {"SmartCriticalWarning", QStringList()}}}}},
    };
    const auto health = DiskDriveHealth::fromUDisks(objects);
    ASSERT_TRUE(health.contains("sda"));
    EXPECT_EQ(health.value("sda"), health.value("sda1"));
    EXPECT_EQ(health.value("sda").status, "Verified");
    EXPECT_NEAR(*health.value("sda").temperatureCelsius, 34.85, 1e-9);
    EXPECT_EQ(health.value("sda").powerOnHours, 10u);
    EXPECT_EQ(health.value("sdb").status, "Failing");
    EXPECT_EQ(health.value("sdb").temperatureCelsius, std::nullopt);
    EXPECT_FALSE(health.contains("sdc")); // SMART never read yet
    EXPECT_EQ(health.value("nvme0n1").status, "Verified");
    EXPECT_NEAR(*health.value("nvme0n1").temperatureCelsius, 44.85, 1e-9);
    EXPECT_EQ(health.value("nvme0n1").powerOnHours, 77u);
}
