#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <cstdint>
#include <optional>

// Cumulative bytes moved by one block device.
struct DiskIOCounters {
    std::uint64_t read = 0;
    std::uint64_t written = 0;

    bool operator==(const DiskIOCounters&) const = default;
};

// A drive's health record. Every figure is absent when the drive does not report it.
struct DiskSMARTReading {
    // "Verified" or "Failing".
    std::optional<QString> status;
    std::optional<std::uint64_t> totalReadBytes;
    std::optional<std::uint64_t> totalWrittenBytes;
    std::optional<double> temperatureCelsius;
    // Of the rated endurance, what is left.
    std::optional<int> healthPercent;
    std::optional<std::uint64_t> powerCycles;
    std::optional<std::uint64_t> powerOnHours;
    std::optional<std::uint64_t> unsafeShutdowns;
    std::optional<std::uint64_t> mediaErrors;

    bool hasDetails() const {
        return status || totalReadBytes || totalWrittenBytes || temperatureCelsius || healthPercent || powerCycles
            || powerOnHours || unsafeShutdowns || mediaErrors;
    }
    bool operator==(const DiskSMARTReading&) const = default;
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
    std::optional<DiskSMARTReading> smart;
    std::optional<double> readBytesPerSec;
    std::optional<double> writeBytesPerSec;
    std::optional<std::uint64_t> totalReadBytes;
    std::optional<std::uint64_t> totalWrittenBytes;

    // usedBytes of totalBytes, 0...1; 0 for an empty device.
    double usedFraction() const;
    // An external removable or ejectable device whose disk is known.
    bool canEject() const;
    // The disk an eject addresses: the whole physical disk when known.
    std::optional<QString> ejectBSDName() const { return wholeDisk ? wholeDisk : bsdName; }

    bool operator==(const DiskDeviceReading&) const = default;
};

struct DiskReading {
    QList<DiskDeviceReading> devices;

    // One device per physical disk, the first in list order, so that activity is not counted twice.
    QList<DiskDeviceReading> uniqueIODevices() const;

    bool operator==(const DiskReading&) const = default;
};

namespace DiskSupport {

// Bytes in one NVMe data unit.
inline constexpr std::uint64_t nvmeDataUnitBytes = 512000;

// A count from a loosely typed value: a number (fractions dropped, negative ones absent) or a
// decimal text with an optional "+".
std::optional<std::uint64_t> uint(const QVariant& value);
// NVMe data units, given as low and high 32-bit words, in bytes; absent on overflow.
std::optional<std::uint64_t> nvmeBytes(std::optional<std::uint64_t> low, std::optional<std::uint64_t> high);
// A drive's temperature: up to 150 in degrees Celsius (1...125 plausible), above that in kelvin.
std::optional<double> celsius(std::optional<std::uint64_t> smartTemperature);
std::optional<int> healthPercent(std::optional<std::uint64_t> percentageUsed);
// The health record from a status text and the drive's vendor figures ("TEMPERATURE",
// "POWER_ON_HOURS_0", …); absent when neither says anything.
std::optional<DiskSMARTReading> smartReading(const std::optional<QString>& status, const QVariantMap& vendorKeys);

// The short display name of a file-system type ("apfs" → "APFS", "msdos" with the name
// "MS-DOS FAT32" → "FAT32", "ext4" → "EXT4"); none for an unknown or odd type.
std::optional<QString> fileSystemLabel(const std::optional<QString>& type, const std::optional<QString>& name);

} // namespace DiskSupport
