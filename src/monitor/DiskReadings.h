#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

// Cumulative bytes moved by one block device.
struct DiskIOCounters {
    std::uint64_t read = 0;
    std::uint64_t written = 0;

    bool operator==(const DiskIOCounters&) const = default;
};

// One mounted volume with its capacity and the activity of the disk behind it.
struct DiskDeviceReading {
    // The mount path: the volume's identity in lists.
    QString id;
    QString name;
    QString mountPath;
    std::optional<QString> volumeUUID;
    // The kernel name of the mounted block device ("nvme0n1p2", "dm-0").
    std::optional<QString> bsdName;
    // The physical whole disk behind it ("nvme0n1").
    std::optional<QString> wholeDisk;
    // The device whose counters were used.
    std::optional<QString> ioCounterID;
    std::optional<QString> fileSystem;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
    std::optional<std::uint64_t> purgeableBytes;
    std::uint64_t usedBytes = 0;
    bool isInternal = false;
    bool isRemovable = false;
    bool isEjectable = false;
    std::optional<double> readBytesPerSec;
    std::optional<double> writeBytesPerSec;
    std::optional<std::uint64_t> totalReadBytes;
    std::optional<std::uint64_t> totalWrittenBytes;

    bool operator==(const DiskDeviceReading&) const = default;
};

struct DiskReading {
    QList<DiskDeviceReading> devices;

    // One device per physical disk, the first in list order, so that activity is not counted twice.
    QList<DiskDeviceReading> uniqueIODevices() const;

    bool operator==(const DiskReading&) const = default;
};

namespace DiskSupport {

// The short display name of a file-system type ("apfs" → "APFS", "msdos" with the name
// "MS-DOS FAT32" → "FAT32", "ext4" → "EXT4"); none for an unknown or odd type.
std::optional<QString> fileSystemLabel(const std::optional<QString>& type, const std::optional<QString>& name);

} // namespace DiskSupport
