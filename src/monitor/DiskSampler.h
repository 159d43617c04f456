#pragma once

#include "monitor/DiskReadings.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>
#include <optional>

// Capacity of a mounted file system, as statvfs reports it.
struct FileSystemSpace {
    std::uint64_t blockSize = 0;
    std::uint64_t blocks = 0;
    std::uint64_t freeBlocks = 0;
    // Free blocks an ordinary user may write to (without the blocks reserved for root).
    std::uint64_t availableBlocks = 0;
};

// Lists the mounted local volumes with their capacity, the physical disk behind each and that
// disk's read and write activity since the previous sample. One sampler per owner, used from one
// thread.
class DiskSampler {
public:
    // Asked for the capacity of a mount point (a path in the mount table); none when it cannot
    // be read.
    using StatFileSystem = std::function<std::optional<FileSystemSpace>(const QString& mountPath)>;

    // Asked for the health record of a physical disk ("sda", "nvme0n1") as the disk service last
    // reported it; must answer from memory, as it is asked on the sampling thread.
    using DriveHealth = std::function<std::optional<DiskSMARTReading>(const QString& wholeDisk)>;

    // Without `statFileSystem` the sampler calls statvfs on the mount point below `root`.
    explicit DiskSampler(platform::SystemRoot root = platform::SystemRoot::current(),
                         StatFileSystem statFileSystem = {}, DriveHealth driveHealth = {});

    // Entries of volumes and disks not seen for this long are forgotten.
    static constexpr double forgetAfterSeconds = 3600;

    // `now`: seconds of system uptime. `refreshMetadata` keeps the device facts of a volume for
    // 30 seconds instead of an hour.
    DiskReading sample(double now, bool refreshMetadata);

    // Bytes read and written so far per block device (/proc/diskstats), by kernel name: whole
    // disks, partitions and mapped devices; loop, RAM and zram devices are left out.
    static QHash<QString, DiskIOCounters> readCounters(
        const platform::SystemRoot& root = platform::SystemRoot::current());

private:
    struct MountedVolume {
        QString name;
        QString mountPath;
        std::optional<QString> volumeUUID;
        std::uint64_t totalBytes = 0;
        std::uint64_t freeBytes = 0;
        std::optional<std::uint64_t> rawFreeBytes;
        std::uint64_t usedBytes = 0;
        std::optional<QString> fileSystemType;
        // The kernel name of the mounted block device, when it could be found.
        std::optional<QString> device;
    };
    struct DiskMetadata {
        std::optional<QString> bsdName;
        std::optional<QString> wholeDisk;
        QStringList ioCounterIDs;
        std::optional<bool> isInternal;
        std::optional<bool> isRemovable;
        std::optional<bool> isEjectable;
        std::optional<DiskSMARTReading> smart;
    };
    struct CachedMetadata {
        DiskMetadata metadata;
        double updatedAt = 0;
        double seenAt = 0;
    };
    struct PreviousSample {
        DiskIOCounters counters;
        double time = 0;
    };

    QList<MountedVolume> mountedVolumes() const;
    DiskMetadata metadata(const MountedVolume& volume) const;
    std::optional<DiskSMARTReading> health(const QString& wholeDisk) const;
    void forgetUnseen(double now);

    platform::SystemRoot m_root;
    StatFileSystem m_statFileSystem;
    DriveHealth m_driveHealth;
    QHash<QString, PreviousSample> m_previous;
    QHash<QString, DiskIOCounters> m_sessionTotals;
    QHash<QString, CachedMetadata> m_metadataCache;
};
