#include "monitor/DiskSampler.h"

#include "monitor/MetricFormat.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <cmath>
#include <sys/statvfs.h>

namespace {

using u64 = std::uint64_t;

// Mount tables write blanks, tabs, newlines and backslashes in paths as "\ooo".
QString unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QString::fromUtf8(out);
}

// udev names its /dev/disk/by-label links with "\xHH" for blanks and other unsafe bytes.
QString unescapeUdevName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 3 < bytes.size() && bytes[i + 1] == 'x') {
            bool ok = false;
            const int code = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += bytes[i];
    }
    return QString::fromUtf8(out);
}

std::optional<QString> firstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readLine(4096)).trimmed();
}

// The Linux name of a file-system type in the vocabulary of DiskSupport::fileSystemLabel.
std::optional<QString> labelType(const QString& type) {
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("vfat"), QStringLiteral("msdos")},   {QStringLiteral("hfsplus"), QStringLiteral("hfs")},
        {QStringLiteral("iso9660"), QStringLiteral("cd9660")}, {QStringLiteral("ntfs3"), QStringLiteral("ntfs")},
    };
    if (type.startsWith(QLatin1String("fuse"))) {
        // "fuseblk.ntfs": the real type follows the dot; plain FUSE types say nothing about it.
        const qsizetype dot = type.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return std::nullopt;
        return labelType(type.mid(dot + 1));
    }
    return aliases.value(type, type);
}

std::optional<FileSystemSpace> statUnder(const platform::SystemRoot& root, const QString& mountPath) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(root.path(mountPath)).constData(), &info) != 0)
        return std::nullopt;
    return FileSystemSpace{info.f_frsize ? u64(info.f_frsize) : u64(info.f_bsize), u64(info.f_blocks),
                           u64(info.f_bfree), u64(info.f_bavail)};
}

// The kernel name of a mount's block device: through its device number, else through its source.
std::optional<QString> blockDeviceName(const platform::SystemRoot& root, const QString& deviceNumber,
                                       const QString& source) {
    if (!deviceNumber.startsWith(QLatin1String("0:"))) {
        const QFileInfo link(root.path(QStringLiteral("/sys/dev/block/") + deviceNumber));
        if (link.isSymLink())
            return QFileInfo(link.symLinkTarget()).fileName();
    }
    if (!source.startsWith(QLatin1String("/dev/")))
        return std::nullopt;
    // /dev/mapper/<name> is a link to the dm-N node.
    const QFileInfo node(root.path(source));
    const QString name = node.isSymLink() ? QFileInfo(node.symLinkTarget()).fileName() : node.fileName();
    return root.exists(QStringLiteral("/sys/class/block/") + name) ? std::optional(name) : std::nullopt;
}

// The name under /dev/disk/<folder> whose link points at the device, unescaped.
std::optional<QString> diskLinkName(const platform::SystemRoot& root, const QString& folder, const QString& device) {
    const QString base = QStringLiteral("/dev/disk/") + folder;
    for (const QString& entry : root.list(base)) {
        const QFileInfo link(root.path(base + QLatin1Char('/') + entry));
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).fileName() == device)
            return unescapeUdevName(entry);
    }
    return std::nullopt;
}

// The sysfs folder of the physical disk below a block device: a partition's parent, and for mapped
// devices (encryption, LVM, RAID) the disk of their first underlying device.
QString physicalDiskFolder(const QString& folder, int depth = 0) {
    if (QFileInfo::exists(folder + QStringLiteral("/partition")))
        return QFileInfo(folder).path();
    const QStringList slaves = QDir(folder + QStringLiteral("/slaves"))
                                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    if (!slaves.isEmpty() && depth < 8) {
        const QString below = QFileInfo(folder + QStringLiteral("/slaves/") + slaves.first()).canonicalFilePath();
        if (!below.isEmpty())
            return physicalDiskFolder(below, depth + 1);
    }
    return folder;
}

} // namespace

DiskSampler::DiskSampler(platform::SystemRoot root, StatFileSystem statFileSystem, DriveHealth driveHealth)
    : m_root(std::move(root)), m_statFileSystem(std::move(statFileSystem)), m_driveHealth(std::move(driveHealth)) {
    if (!m_statFileSystem)
        m_statFileSystem = [root = m_root](const QString& mountPath) { return statUnder(root, mountPath); };
}

QHash<QString, DiskIOCounters> DiskSampler::readCounters(const platform::SystemRoot& root) {
    QHash<QString, DiskIOCounters> counters;
    const auto table = root.read(QStringLiteral("/proc/diskstats"));
    if (!table)
        return counters;
    for (const QByteArray& line : table->split('\n')) {
        // major minor name reads merged sectors-read ms writes merged sectors-written …
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10)
            continue;
        const QString name = QString::fromUtf8(fields[2]);
        if (name.startsWith(QLatin1String("loop")) || name.startsWith(QLatin1String("ram"))
            || name.startsWith(QLatin1String("zram")))
            continue;
        bool readOk = false, writtenOk = false;
        const u64 sectorsRead = fields[5].toULongLong(&readOk);
        const u64 sectorsWritten = fields[9].toULongLong(&writtenOk);
        DiskIOCounters bytes;
        // The kernel counts in 512-byte sectors whatever the device's own sector size.
        if (!readOk || !writtenOk || __builtin_mul_overflow(sectorsRead, u64(512), &bytes.read)
            || __builtin_mul_overflow(sectorsWritten, u64(512), &bytes.written))
            continue;
        counters.insert(name, bytes);
    }
    return counters;
}

QList<DiskSampler::MountedVolume> DiskSampler::mountedVolumes() const {
    QList<MountedVolume> volumes;
    const auto table = m_root.read(QStringLiteral("/proc/self/mountinfo"));
    if (!table)
        return volumes;
    QStringList seenDevices;
    for (const QByteArray& line : table->split('\n')) {
        // id parent major:minor root mount-point options [optional…] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (separator < 0 || separator + 2 >= fields.size())
            continue;
        const QString deviceNumber = QString::fromUtf8(fields[2]);
        const QString fsRoot = unescapeMountField(fields[3]);
        const QString mountPath = unescapeMountField(fields[4]);
        const QString type = QString::fromUtf8(fields[separator + 1]);
        const QString source = unescapeMountField(fields[separator + 2]);

        // Local file systems on a block device (ZFS datasets name their pool instead); loop
        // devices are images and snap packages, not volumes.
        const bool onBlockDevice =
            source.startsWith(QLatin1String("/dev/")) && !source.startsWith(QLatin1String("/dev/loop"));
        if (!onBlockDevice && type != QLatin1String("zfs"))
            continue;
        // A bind mount shows part of a file system already listed; btrfs subvolumes have roots
        // of their own but the same device.
        if (fsRoot != QLatin1String("/") && type != QLatin1String("btrfs"))
            continue;
        if (seenDevices.contains(deviceNumber))
            continue;

        const auto space = m_statFileSystem(mountPath);
        u64 total = 0, free = 0, used = 0;
        if (!space || __builtin_mul_overflow(space->blocks, space->blockSize, &total)
            || __builtin_mul_overflow(space->availableBlocks, space->blockSize, &free)
            || __builtin_mul_overflow(space->blocks - std::min(space->freeBlocks, space->blocks), space->blockSize,
                                      &used)
            || total == 0)
            continue;
        seenDevices.append(deviceNumber);

        MountedVolume volume;
        volume.mountPath = mountPath;
        volume.device = blockDeviceName(m_root, deviceNumber, source);
        volume.totalBytes = total;
        // df's figures: free is what a user can still write; used leaves out the blocks
        // reserved for root, which are neither.
        volume.rawFreeBytes = free;
        volume.freeBytes = std::min(free, total);
        volume.usedBytes = used;
        volume.fileSystemType = type;
        if (volume.device) {
            volume.volumeUUID = diskLinkName(m_root, QStringLiteral("by-uuid"), *volume.device);
            if (const auto label = diskLinkName(m_root, QStringLiteral("by-label"), *volume.device))
                volume.name = *label;
        }
        if (volume.name.isEmpty())
            volume.name = QFileInfo(mountPath).fileName();
        if (volume.name.isEmpty())
            volume.name = mountPath;
        volumes.append(volume);
    }
    return volumes;
}

DiskSampler::DiskMetadata DiskSampler::metadata(const MountedVolume& volume) const {
    DiskMetadata metadata;
    if (!volume.device)
        return metadata;
    metadata.bsdName = volume.device;
    metadata.ioCounterIDs = {*volume.device};
    const QString folder =
        QFileInfo(m_root.path(QStringLiteral("/sys/class/block/") + *volume.device)).canonicalFilePath();
    if (folder.isEmpty())
        return metadata;
    const QString disk = physicalDiskFolder(folder);
    metadata.wholeDisk = QFileInfo(disk).fileName();

    // USB and FireWire disks, SD cards and drives with removable media are external.
    const bool external = firstLine(disk + QStringLiteral("/removable")) == QLatin1String("1")
        || disk.contains(QLatin1String("/usb")) || disk.contains(QLatin1String("/fw"))
        || firstLine(disk + QStringLiteral("/device/type")) == QLatin1String("SD");
    metadata.isInternal = !external;
    metadata.isRemovable = external;
    metadata.isEjectable = external;
    // An internal volume counts the physical disk's traffic (an encrypted or LVM volume has no
    // other); an external one its own partition's, as it shares nothing else.
    metadata.ioCounterIDs = external ? QStringList{*volume.device, *metadata.wholeDisk}
                                     : QStringList{*metadata.wholeDisk, *volume.device};
    metadata.ioCounterIDs.removeDuplicates();
    metadata.smart = health(*metadata.wholeDisk);
    return metadata;
}

std::optional<DiskSMARTReading> DiskSampler::health(const QString& wholeDisk) const {
    std::optional<DiskSMARTReading> smart = m_driveHealth ? m_driveHealth(wholeDisk) : std::nullopt;
    if (smart && smart->temperatureCelsius)
        return smart;
    // An NVMe drive's controller ("nvme0" of "nvme0n1") reports its temperature to hwmon in
    // thousandths of a degree, without root.
    static const QRegularExpression nvmeNamespace(QStringLiteral("^(nvme[0-9]+)n[0-9]+$"));
    const auto match = nvmeNamespace.match(wholeDisk);
    if (!match.hasMatch())
        return smart;
    const QString controller = QStringLiteral("/sys/class/nvme/") + match.captured(1);
    for (const QString& entry : m_root.list(controller)) {
        if (!entry.startsWith(QLatin1String("hwmon")))
            continue;
        bool ok = false;
        const qint64 milli =
            m_root.readLine(controller + QLatin1Char('/') + entry + QStringLiteral("/temp1_input")).value_or(QString()).toLongLong(&ok);
        if (!ok || milli < 0)
            continue;
        if (const auto celsius = DiskSupport::celsius(std::uint64_t(std::llround(double(milli) / 1000)))) {
            DiskSMARTReading reading = smart.value_or(DiskSMARTReading());
            reading.temperatureCelsius = celsius;
            return reading;
        }
    }
    return smart;
}

void DiskSampler::forgetUnseen(double now) {
    // Volumes come and go (sticks, phones, images): what has not been seen for an hour goes, so
    // that the tables do not grow for as long as the application runs.
    m_metadataCache.removeIf([now](const auto& entry) { return now - entry.value().seenAt > forgetAfterSeconds; });
    QStringList gone;
    for (auto it = m_previous.cbegin(); it != m_previous.cend(); ++it)
        if (now - it->time > forgetAfterSeconds)
            gone.append(it.key());
    for (const QString& key : std::as_const(gone)) {
        m_previous.remove(key);
        m_sessionTotals.remove(key);
    }
}

DiskReading DiskSampler::sample(double now, bool refreshMetadata) {
    const QHash<QString, DiskIOCounters> counters = readCounters(m_root);
    DiskReading reading;
    for (const MountedVolume& volume : mountedVolumes()) {
        DiskMetadata metadata;
        const auto cached = m_metadataCache.constFind(volume.mountPath);
        if (cached != m_metadataCache.constEnd() && now - cached->updatedAt < (refreshMetadata ? 30 : 3600)) {
            metadata = cached->metadata;
            m_metadataCache[volume.mountPath].seenAt = now;
        } else {
            metadata = this->metadata(volume);
            m_metadataCache.insert(volume.mountPath, {metadata, now, now});
        }

        DiskIOCounters current;
        std::optional<QString> ioCounterID;
        for (const QString& id : metadata.ioCounterIDs) {
            if (counters.contains(id)) {
                ioCounterID = id;
                current = counters.value(id);
                break;
            }
        }
        const QString key =
            ioCounterID.value_or(metadata.wholeDisk.value_or(metadata.bsdName.value_or(volume.mountPath)));
        DiskIOCounters totals = m_sessionTotals.value(key);
        std::optional<double> readRate, writeRate;
        const auto previous = m_previous.constFind(key);
        if (previous != m_previous.constEnd() && previous->time < now && now - previous->time <= 15) {
            const auto speed = MetricFormat::diskSpeed(previous->counters, current, now - previous->time);
            readRate = speed.read;
            writeRate = speed.write;
            if (current.read >= previous->counters.read)
                totals.read += current.read - previous->counters.read;
            if (current.written >= previous->counters.written)
                totals.written += current.written - previous->counters.written;
        }
        m_sessionTotals.insert(key, totals);
        m_previous.insert(key, {current, now});

        DiskDeviceReading device;
        device.id = volume.mountPath;
        device.name = volume.name;
        device.mountPath = volume.mountPath;
        device.volumeUUID = volume.volumeUUID;
        device.bsdName = metadata.bsdName;
        device.wholeDisk = metadata.wholeDisk;
        device.ioCounterID = ioCounterID;
        device.fileSystem = volume.fileSystemType
            ? DiskSupport::fileSystemLabel(labelType(*volume.fileSystemType), std::nullopt)
            : std::nullopt;
        device.totalBytes = volume.totalBytes;
        device.freeBytes = std::min(volume.freeBytes, device.totalBytes);
        const u64 rawFree = volume.rawFreeBytes.value_or(device.freeBytes);
        const u64 usedFromFree = device.totalBytes > rawFree ? device.totalBytes - rawFree : 0;
        device.usedBytes = std::min(volume.usedBytes != 0 ? volume.usedBytes : usedFromFree, device.totalBytes);
        // A local file system whose device facts are unknown (a ZFS pool) counts as built in.
        device.isInternal = metadata.isInternal.value_or(true);
        device.isRemovable = metadata.isRemovable.value_or(false);
        device.isEjectable = metadata.isEjectable.value_or(false) || (device.isRemovable && !device.isInternal);
        device.smart = metadata.smart;
        device.readBytesPerSec = readRate;
        device.writeBytesPerSec = writeRate;
        device.totalReadBytes = totals.read;
        device.totalWrittenBytes = totals.written;
        reading.devices.append(device);
    }
    forgetUnseen(now);

    // Built-in volumes first, the system volume first among them, then by name as a file
    // manager sorts ("Disk 2" before "Disk 10").
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(reading.devices.begin(), reading.devices.end(),
                     [&](const DiskDeviceReading& a, const DiskDeviceReading& b) {
                         if (a.isInternal != b.isInternal)
                             return a.isInternal;
                         const bool aRoot = a.mountPath == QLatin1String("/");
                         const bool bRoot = b.mountPath == QLatin1String("/");
                         if (aRoot != bRoot)
                             return aRoot;
                         return collator.compare(a.name, b.name) < 0;
                     });
    return reading;
}
