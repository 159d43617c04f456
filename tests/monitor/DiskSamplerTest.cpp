#include "monitor/DiskSampler.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

namespace {

const QString kNvme = "/sys/devices/pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1";
const QString kUsb = "/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb";
const QString kSata = "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";

// "major minor name" and the eleven counters; sectors read and written are the 3rd and 7th.
QByteArray diskstat(const char* id, quint64 sectorsRead, quint64 sectorsWritten) {
    return QByteArray(id) + " 10 0 " + QByteArray::number(sectorsRead) + " 5 20 0 " + QByteArray::number(sectorsWritten)
        + " 7 0 12 27\n";
}

QByteArray diskstats(quint64 nvmeRead, quint64 nvmeWritten, quint64 usbRead, quint64 usbWritten) {
    return diskstat(" 259 0 nvme0n1", nvmeRead, nvmeWritten) + diskstat(" 259 1 nvme0n1p1", 8, 0)
        + diskstat(" 259 3 nvme0n1p3", nvmeRead - 8, nvmeWritten) + diskstat(" 253 0 dm-0", nvmeRead - 8, nvmeWritten)
        + diskstat("   8 16 sdb", usbRead + 2, usbWritten) + diskstat("   8 17 sdb1", usbRead, usbWritten)
        + diskstat("   7 0 loop0", 100, 0) + diskstat("   1 0 ram0", 0, 0) + diskstat(" 252 0 zram0", 5, 5);
}

// A laptop: an encrypted root on an NVMe disk with its EFI partition, a USB stick, and mounts
// that are no volumes.
struct Machine {
    testsupport::FakeSystemTree tree;
    QHash<QString, FileSystemSpace> spaces;

    Machine() {
        tree.write(kNvme + "/removable", "0\n")
            .write(kNvme + "/nvme0n1p1/partition", "1\n")
            .write(kNvme + "/nvme0n1p3/partition", "3\n")
            .mkdir("/sys/devices/virtual/block/dm-0")
            .symlink("/sys/devices/virtual/block/dm-0/slaves/nvme0n1p3",
                     "../../../../pci0000:00/0000:00:1d.0/nvme/nvme0/nvme0n1/nvme0n1p3")
            .write(kUsb + "/removable", "1\n")
            .write(kUsb + "/sdb1/partition", "1\n");
        tree.symlink("/sys/class/block/nvme0n1", "../.." + kNvme.mid(4));
        for (const char* partition : {"nvme0n1p1", "nvme0n1p3"})
            tree.symlink(QString("/sys/class/block/") + partition, "../.." + kNvme.mid(4) + "/" + partition);
        tree.symlink("/sys/class/block/dm-0", "../../devices/virtual/block/dm-0")
            .symlink("/sys/class/block/sdb", "../.." + kUsb.mid(4))
            .symlink("/sys/class/block/sdb1", "../.." + kUsb.mid(4) + "/sdb1")
            .symlink("/sys/dev/block/253:0", "../../devices/virtual/block/dm-0")
            .symlink("/dev/mapper/cryptroot", "../dm-0")
            .symlink("/dev/disk/by-label/USB\\x20STICK", "../../sdb1")
            .symlink("/dev/disk/by-uuid/1234-ABCD", "../../sdb1")
            .symlink("/dev/disk/by-uuid/5e7f-0001", "../../dm-0")
            .symlink("/dev/disk/by-label/Ubuntu", "../../dm-0");
        tree.write("/proc/diskstats", diskstats(10000, 5000, 400, 200));
        tree.write("/proc/self/mountinfo",
                   "22 1 253:0 / / rw,relatime shared:1 - ext4 /dev/mapper/cryptroot rw\n"
                   "23 22 0:5 / /proc rw,nosuid - proc proc rw\n"
                   "24 22 0:30 / /run rw,nosuid shared:5 - tmpfs tmpfs rw,size=1620k\n"
                   "25 22 259:1 / /boot/efi rw,relatime shared:2 - vfat /dev/nvme0n1p1 rw,fmask=0077\n"
                   "26 22 7:0 / /snap/core/17 ro,nodev,relatime shared:6 - squashfs /dev/loop0 ro\n"
                   "27 22 0:45 / /mnt/share rw,relatime shared:7 - nfs4 server:/export rw\n"
                   "28 22 253:0 /home/me/data /srv/data rw,relatime shared:1 - ext4 /dev/mapper/cryptroot rw\n"
                   "29 22 8:17 / /media/me/USB\\040STICK rw,nosuid,nodev shared:8 - vfat /dev/sdb1 rw\n"
                   "30 22 0:50 / /tank rw shared:9 - zfs tank rw,xattr\n"
                   "31 22 8:33 / /media/me/EMPTY rw shared:10 - ext4 /dev/sdc1 rw\n"
                   "32 22 253:0 / /also-root rw shared:1 - ext4 /dev/mapper/cryptroot rw\n"
                   "33 22 0:60 / /overlay rw - overlay overlay rw,lowerdir=/a\n");
        for (const char* path : {"/", "/proc", "/run", "/boot/efi", "/snap/core/17", "/mnt/share", "/srv/data",
                                 "/tank", "/also-root", "/overlay"})
            spaces.insert(path, {4096, 1000000, 400000, 350000});
        spaces.insert("/boot/efi", {512, 1048576, 900000, 900000});
        spaces.insert("/media/me/USB STICK", {4096, 2000000, 1000000, 1000000});
        spaces.insert("/media/me/EMPTY", {4096, 0, 0, 0});
    }

    DiskSampler sampler() {
        return DiskSampler(tree.systemRoot(), [this](const QString& path) -> std::optional<FileSystemSpace> {
            if (!spaces.contains(path))
                return std::nullopt;
            return spaces.value(path);
        });
    }
};

QStringList mountPaths(const DiskReading& reading) {
    QStringList paths;
    for (const DiskDeviceReading& device : reading.devices)
        paths.append(device.mountPath);
    return paths;
}

} // namespace

TEST(DiskSampler, CountersOfBlockDevicesInBytes) {
    Machine machine;
    const auto counters = DiskSampler::readCounters(machine.tree.systemRoot());
    EXPECT_EQ(counters.size(), 6);
    EXPECT_EQ(counters.value("nvme0n1"), (DiskIOCounters{10000 * 512, 5000 * 512}));
    EXPECT_EQ(counters.value("dm-0"), (DiskIOCounters{9992 * 512, 5000 * 512}));
    EXPECT_EQ(counters.value("sdb1"), (DiskIOCounters{400 * 512, 200 * 512}));
    for (const char* left : {"loop0", "ram0", "zram0"})
        EXPECT_FALSE(counters.contains(left)) << left;

    machine.tree.write("/proc/diskstats", "259 0 nvme0n1 1 2\n 8 0 sda 1 0 x 0 1 0 5 0 0 0 0\n");
    EXPECT_TRUE(DiskSampler::readCounters(machine.tree.systemRoot()).isEmpty());
    machine.tree.remove("/proc/diskstats");
    EXPECT_TRUE(DiskSampler::readCounters(machine.tree.systemRoot()).isEmpty());
}

TEST(DiskSampler, ListsLocalVolumesWithTheirDisks) {
    Machine machine;
    DiskSampler sampler = machine.sampler();
    const DiskReading reading = sampler.sample(100, true);
    ASSERT_EQ(mountPaths(reading), (QStringList{"/", "/boot/efi", "/tank", "/media/me/USB STICK"}));

    const DiskDeviceReading& root = reading.devices[0];
    EXPECT_EQ(root.id, "/");
    EXPECT_EQ(root.name, "Ubuntu"); // first although "efi" sorts before it: it holds the system
    EXPECT_EQ(root.volumeUUID, "5e7f-0001");
    EXPECT_EQ(root.bsdName, "dm-0");
    EXPECT_EQ(root.wholeDisk, "nvme0n1"); // through the encrypted mapping to its disk
    EXPECT_EQ(root.ioCounterID, "nvme0n1");
    EXPECT_EQ(root.fileSystem, "EXT4");
    EXPECT_EQ(root.totalBytes, 4096u * 1000000);
    EXPECT_EQ(root.freeBytes, 4096u * 350000);       // what a user can still write
    EXPECT_EQ(root.usedBytes, 4096u * 600000);       // root's reserve is neither
    EXPECT_EQ(root.purgeableBytes, std::nullopt);
    EXPECT_TRUE(root.isInternal);
    EXPECT_FALSE(root.isRemovable || root.isEjectable);
    EXPECT_FALSE(root.readBytesPerSec || root.writeBytesPerSec); // first sample
    EXPECT_EQ(root.totalReadBytes, 0u);
    EXPECT_EQ(root.totalWrittenBytes, 0u);

    const DiskDeviceReading& efi = reading.devices[1];
    EXPECT_EQ(efi.name, "efi");
    EXPECT_EQ(efi.bsdName, "nvme0n1p1");
    EXPECT_EQ(efi.wholeDisk, "nvme0n1");
    EXPECT_EQ(efi.ioCounterID, "nvme0n1");
    EXPECT_EQ(efi.fileSystem, "FAT");
    EXPECT_TRUE(efi.isInternal);

    const DiskDeviceReading& tank = reading.devices[2]; // no block device behind it
    EXPECT_EQ(tank.name, "tank");
    EXPECT_EQ(tank.bsdName, std::nullopt);
    EXPECT_EQ(tank.ioCounterID, std::nullopt);
    EXPECT_EQ(tank.fileSystem, "ZFS");
    EXPECT_TRUE(tank.isInternal);

    const DiskDeviceReading& stick = reading.devices[3];
    EXPECT_EQ(stick.name, "USB STICK");
    EXPECT_EQ(stick.volumeUUID, "1234-ABCD");
    EXPECT_EQ(stick.bsdName, "sdb1");
    EXPECT_EQ(stick.wholeDisk, "sdb");
    EXPECT_EQ(stick.ioCounterID, "sdb1"); // an external volume counts its own partition first
    EXPECT_FALSE(stick.isInternal);
    EXPECT_TRUE(stick.isRemovable && stick.isEjectable);
}

TEST(DiskSampler, RatesAndTotalsBetweenSamples) {
    Machine machine;
    DiskSampler sampler = machine.sampler();
    sampler.sample(100, true);

    // 2 s later: the NVMe disk read 2,048,000 and wrote 1,024,000 bytes; the stick's read counter
    // was reset and it wrote 51,200 bytes.
    machine.tree.write("/proc/diskstats", diskstats(14000, 7000, 10, 300));
    DiskReading second = sampler.sample(102, true);
    ASSERT_EQ(second.devices.size(), 4);
    const DiskDeviceReading& root = second.devices[0];
    EXPECT_EQ(root.readBytesPerSec, 1024000.0);
    EXPECT_EQ(root.writeBytesPerSec, 512000.0);
    EXPECT_EQ(root.totalReadBytes, 2048000u);
    EXPECT_EQ(root.totalWrittenBytes, 1024000u);
    // Same disk in the same sample: no second rate, the same totals.
    const DiskDeviceReading& efi = second.devices[1];
    EXPECT_FALSE(efi.readBytesPerSec || efi.writeBytesPerSec);
    EXPECT_EQ(efi.totalReadBytes, 2048000u);
    // Without counters a volume reads idle once it has a previous sample.
    EXPECT_EQ(second.devices[2].readBytesPerSec, 0.0);
    EXPECT_EQ(second.devices[2].totalReadBytes, 0u);
    const DiskDeviceReading& stick = second.devices[3];
    EXPECT_EQ(stick.readBytesPerSec, 0.0);
    EXPECT_EQ(stick.writeBytesPerSec, 25600.0);
    EXPECT_EQ(stick.totalReadBytes, 0u);
    EXPECT_EQ(stick.totalWrittenBytes, 51200u);

    // More than 15 s later, or no time at all: no rates, totals kept.
    machine.tree.write("/proc/diskstats", diskstats(20000, 9000, 10, 300));
    for (const double now : {118.0, 118.0}) {
        const DiskDeviceReading late = sampler.sample(now, true).devices[0];
        EXPECT_FALSE(late.readBytesPerSec || late.writeBytesPerSec) << now;
        EXPECT_EQ(late.totalReadBytes, 2048000u) << now;
    }
    machine.tree.write("/proc/diskstats", diskstats(20512, 9000, 10, 300));
    EXPECT_EQ(sampler.sample(119, true).devices[0].readBytesPerSec, 512.0 * 512);
}

TEST(DiskSampler, DeviceFactsAreKeptForThirtySecondsInFrontAndAnHourOtherwise) {
    testsupport::FakeSystemTree tree;
    tree.write(kSata + "/removable", "0\n")
        .write(kSata + "/sda1/partition", "1\n")
        .symlink("/sys/class/block/sda1", "../.." + kSata.mid(4) + "/sda1")
        .write("/proc/self/mountinfo", "40 1 8:1 / /data rw - xfs /dev/sda1 rw\n");
    DiskSampler sampler(tree.systemRoot(), [](const QString&) { return FileSystemSpace{4096, 100, 50, 50}; });
    const auto internal = [&](double now, bool refresh) {
        const DiskReading reading = sampler.sample(now, refresh);
        EXPECT_EQ(reading.devices.size(), 1);
        return !reading.devices.isEmpty() && reading.devices[0].isInternal;
    };
    EXPECT_TRUE(internal(0, false));
    EXPECT_EQ(sampler.sample(0, false).devices.value(0).fileSystem, "XFS");
    tree.write(kSata + "/removable", "1\n");
    EXPECT_TRUE(internal(3599, false));
    EXPECT_FALSE(internal(3599, true)); // 3599 s old: too old in front
    tree.write(kSata + "/removable", "0\n");
    EXPECT_FALSE(internal(3628, true));
    EXPECT_TRUE(internal(3629, true));
}

TEST(DiskSampler, NoMountTableNoVolumes) {
    testsupport::FakeSystemTree tree;
    DiskSampler sampler(tree.systemRoot(), [](const QString&) { return FileSystemSpace{4096, 100, 50, 50}; });
    EXPECT_TRUE(sampler.sample(1, true).devices.isEmpty());
}

TEST(DiskSupport, FileSystemLabels) {
    const struct {
        std::optional<QString> type;
        std::optional<QString> name;
        std::optional<QString> label;
    } cases[] = {
        {" APFS \n", std::nullopt, "APFS"},  {"hfs", std::nullopt, "HFS+"},   {"ExFAT", std::nullopt, "exFAT"},
        {"ntfs", std::nullopt, "NTFS"},      {"msdos", "MS-DOS FAT32", "FAT32"}, {"msdos", "MS-DOS FAT16", "FAT16"},
        {"msdos", "FAT12", "FAT12"},         {"msdos", std::nullopt, "FAT"},    {"cd9660", std::nullopt, "ISO 9660"},
        {"udf", std::nullopt, "UDF"},        {"btrfs", std::nullopt, "BTRFS"},  {"fuse-t", std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt},   {"1234", std::nullopt, std::nullopt}, {"reiserfs", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},  {std::nullopt, "FAT32", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskSupport::fileSystemLabel(c.type, c.name), c.label) << c.type.value_or("(none)").toStdString();
}

TEST(DiskSampler, HealthFromTheDiskServiceAndAnNVMeControllersSensor) {
    Machine machine;
    // The NVMe controller reports its temperature; the disk service knows the stick's hours.
    machine.tree.write("/sys/class/nvme/nvme0/hwmon3/temp1_input", "38850\n");
    DiskSMARTReading stickHealth;
    stickHealth.status = "Verified";
    stickHealth.powerOnHours = 12;
    DiskSampler sampler(
        machine.tree.systemRoot(),
        [&](const QString& path) -> std::optional<FileSystemSpace> {
            return machine.spaces.contains(path) ? std::optional(machine.spaces.value(path)) : std::nullopt;
        },
        [&](const QString& disk) { return disk == "sdb" ? std::optional(stickHealth) : std::nullopt; });
    const DiskReading reading = sampler.sample(100, true);
    ASSERT_EQ(reading.devices.size(), 4);
    ASSERT_TRUE(reading.devices[0].smart);
    EXPECT_EQ(reading.devices[0].smart->temperatureCelsius, 39.0);
    EXPECT_EQ(reading.devices[0].smart->status, std::nullopt);
    EXPECT_EQ(reading.devices[2].smart, std::nullopt); // the ZFS pool: no disk known
    EXPECT_EQ(reading.devices[3].smart, stickHealth);
}

TEST(DiskSampler, VolumesAndDisksUnseenForAnHourAreForgotten) {
    Machine machine;
    DiskSampler sampler = machine.sampler();
    sampler.sample(100, false);
    machine.tree.write("/proc/diskstats", diskstats(10000, 5000, 800, 200));
    EXPECT_EQ(sampler.sample(102, false).devices[3].totalReadBytes, 400u * 512);

    // The stick goes away for more than an hour: its totals start again when it comes back.
    const QByteArray withStick = *machine.tree.systemRoot().read("/proc/self/mountinfo");
    QByteArray without = withStick;
    without.replace("29 22 8:17 / /media/me/USB\\040STICK rw,nosuid,nodev shared:8 - vfat /dev/sdb1 rw\n", "");
    machine.tree.write("/proc/self/mountinfo", without);
    EXPECT_EQ(sampler.sample(1000, false).devices.size(), 3);
    EXPECT_EQ(sampler.sample(3703, false).devices.size(), 3);
    machine.tree.write("/proc/self/mountinfo", withStick);
    machine.tree.write("/proc/diskstats", diskstats(10000, 5000, 900, 200));
    sampler.sample(3704, false);
    machine.tree.write("/proc/diskstats", diskstats(10000, 5000, 1000, 200));
    EXPECT_EQ(sampler.sample(3705, false).devices[3].totalReadBytes, 100u * 512);
}
