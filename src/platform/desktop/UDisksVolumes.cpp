#include "platform/desktop/UDisksVolumes.h"

#include "platform/core/Log.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusServiceWatcher>
#include <algorithm>

namespace platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kManagerPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
// Unmounting waits for the data to reach the disk.
constexpr int kUnmountTimeoutMs = 120000;

// What a reply must look like before it is read: reading a value of another shape would read
// garbage.
const QLatin1String kManagedObjectsSignature("a{oa{sa{sv}}}");
const QLatin1String kMountPointsSignature("aay");

QStringList mountPoints(const QVariant& value) {
    QList<QByteArray> raw;
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != kMountPointsSignature)
            return {};
        argument >> raw;
    } else {
        raw = value.value<QList<QByteArray>>();
    }
    QStringList paths;
    for (QByteArray path : std::as_const(raw)) {
        // Byte strings come with their terminating zero.
        while (path.endsWith('\0'))
            path.chop(1);
        if (!path.isEmpty())
            paths << QFile::decodeName(path);
    }
    return paths;
}

QString objectPath(const QVariant& value) {
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

UDisksVolumes::UDisksVolumes(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)),
      m_watcher(new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this)),
      m_rereading(new QTimer(this)) {
    // Changes come in bursts (a disk brings several objects): one read after them.
    m_rereading->setSingleShot(true);
    m_rereading->setInterval(50);
    connect(m_rereading, &QTimer::timeout, this, [this] { read(); });
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        ++m_generation;
        objectsChanged();
    });
    if (!m_bus.isConnected())
        return;
    for (const char* signal : {"InterfacesAdded", "InterfacesRemoved"})
        m_bus.connect(kService, kManagerPath, kObjectManager, QLatin1String(signal), this, SLOT(objectsChanged()));
    m_bus.connect(kService, QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                  QStringLiteral("PropertiesChanged"), this, SLOT(objectsChanged()));
    read();
}

UDisksVolumes::~UDisksVolumes() = default;

void UDisksVolumes::objectsChanged() { m_rereading->start(); }

void UDisksVolumes::read(std::function<void()> then) {
    if (!m_bus.isConnected()) {
        if (then)
            then();
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kObjectManager,
                                                             QStringLiteral("GetManagedObjects"));
    const quint64 generation = m_generation;
    callWithoutBlocking(m_bus, call, this, [this, generation, then = std::move(then)](QDBusPendingCallWatcher* w) {
        const QDBusMessage reply = w->reply();
        if (generation == m_generation) {
            Objects objects;
            if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == kManagedObjectsSignature)
                objects = parseManagedObjects(reply.arguments().first().value<QDBusArgument>());
            else if (reply.type() == QDBusMessage::ReplyMessage)
                qCWarning(lcPlatform).noquote() << "volumes: UDisks2 answered with" << reply.signature() << "instead of"
                                                << kManagedObjectsSignature;
            else
                qCDebug(lcPlatform).noquote() << "volumes: UDisks2 did not answer:" << reply.errorName();
            m_objects = objects;
            QList<MountedVolume> volumes = volumesOf(m_objects, &m_driveOfVolume);
            if (volumes != m_volumes) {
                m_volumes = volumes;
                Q_EMIT changed();
            }
            Q_EMIT objectsRead();
        }
        if (then)
            then();
    });
}

QList<MountedVolume> UDisksVolumes::volumesOf(const Objects& objects, QHash<QString, QString>* drives) {
    QList<MountedVolume> volumes;
    if (drives)
        drives->clear();
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        const auto& interfaces = it.value();
        if (!interfaces.contains(kFilesystem) || !interfaces.contains(kBlock))
            continue;
        const QStringList mounted = mountPoints(interfaces.value(kFilesystem).value(QStringLiteral("MountPoints")));
        const QVariantMap block = interfaces.value(kBlock);
        // Volumes the desktop hides from the user.
        if (mounted.isEmpty() || block.value(QStringLiteral("HintIgnore")).toBool())
            continue;
        const QString drivePath = objectPath(block.value(QStringLiteral("Drive")));
        const QVariantMap drive = objects.value(drivePath).value(kDrive);
        MountedVolume volume;
        volume.id = it.key();
        volume.mountPath = mounted.first();
        volume.uuid = block.value(QStringLiteral("IdUUID")).toString();
        const QString label = block.value(QStringLiteral("IdLabel")).toString();
        volume.name = label.isEmpty() ? QFileInfo(volume.mountPath).fileName() : label;
        volume.isInternal = block.value(QStringLiteral("HintSystem")).toBool();
        volume.isRemovable = drive.value(QStringLiteral("Removable")).toBool() ||
                             drive.value(QStringLiteral("MediaRemovable")).toBool();
        volume.isEjectable =
            drive.value(QStringLiteral("Ejectable")).toBool() || drive.value(QStringLiteral("CanPowerOff")).toBool();
        // UDisks2 manages block devices only: network shares are not among them.
        volume.isLocal = true;
        volume.isRootFileSystem = volume.mountPath == QLatin1String("/");
        volumes << volume;
        if (drives && drivePath != QLatin1String("/") && !drivePath.isEmpty())
            drives->insert(volume.id, drivePath);
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume& a, const MountedVolume& b) { return a.mountPath < b.mountPath; });
    return volumes;
}

void UDisksVolumes::eject(const MountedVolume& volume, SystemActions::Completion done) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, volume.id, kFilesystem, QStringLiteral("Unmount"));
    call << QVariantMap();
    // Known now: once unmounted, the volume is no longer listed with its drive.
    const QString drive = m_driveOfVolume.value(volume.id);
    callWithoutBlocking(
        m_bus, call, this,
        [this, volume, drive, done = std::move(done)](QDBusPendingCallWatcher* w) {
            const QDBusMessage reply = w->reply();
            const bool unmounted = reply.type() == QDBusMessage::ReplyMessage;
            const bool refused = reply.errorName().startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized"));
            if (!unmounted)
                qCInfo(lcPlatform).noquote() << "volumes: unmounting" << volume.mountPath << "failed:" << reply.errorMessage();
            read([this, volume, drive, unmounted, refused, done] {
                const auto here = [&](const MountedVolume& v) { return v.mountPath == volume.mountPath; };
                if (!unmounted && std::any_of(m_volumes.cbegin(), m_volumes.cend(), here)) {
                    done(refused ? SystemActions::Error::refused : SystemActions::Error::failed);
                    return;
                }
                const bool driveInUse = std::any_of(m_volumes.cbegin(), m_volumes.cend(), [&](const MountedVolume& v) {
                    return v.id != volume.id && m_driveOfVolume.value(v.id) == drive;
                });
                if (!unmounted || drive.isEmpty() || driveInUse) {
                    done({});
                    return;
                }
                ejectDrive(drive, done);
            });
        },
        kUnmountTimeoutMs);
}

QHash<QString, QString> UDisksVolumes::drivesByDevice(const Objects& objects) {
    QHash<QString, QString> drives;
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        const QVariantMap block = it.value().value(kBlock);
        const QString drive = objectPath(block.value(QStringLiteral("Drive")));
        if (drive.isEmpty() || drive == QLatin1String("/"))
            continue;
        QByteArray device = block.value(QStringLiteral("Device")).toByteArray();
        while (device.endsWith('\0'))
            device.chop(1);
        const QString name = QFileInfo(QFile::decodeName(device)).fileName();
        if (!name.isEmpty())
            drives.insert(name, drive);
    }
    return drives;
}

void UDisksVolumes::ejectWholeDrive(const QString& drive, DriveCompletion done) {
    QStringList fileSystems;
    for (auto it = m_objects.constBegin(); it != m_objects.constEnd(); ++it) {
        const auto& interfaces = it.value();
        if (interfaces.contains(kFilesystem) &&
            objectPath(interfaces.value(kBlock).value(QStringLiteral("Drive"))) == drive &&
            !mountPoints(interfaces.value(kFilesystem).value(QStringLiteral("MountPoints"))).isEmpty())
            fileSystems << it.key();
    }
    fileSystems.sort();
    unmountInTurn(fileSystems, drive, std::move(done));
}

void UDisksVolumes::unmountInTurn(QStringList fileSystems, const QString& drive, DriveCompletion done) {
    if (fileSystems.isEmpty()) {
        const QVariantMap properties = m_objects.value(drive).value(kDrive);
        const QString method = properties.value(QStringLiteral("Ejectable")).toBool() ? QStringLiteral("Eject")
                                                                                      : QStringLiteral("PowerOff");
        QDBusMessage call = QDBusMessage::createMethodCall(kService, drive, kDrive, method);
        call << QVariantMap();
        callWithoutBlocking(m_bus, call, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
            done(w->isError() ? std::optional(w->error().message()) : std::nullopt);
        });
        return;
    }
    const QString fileSystem = fileSystems.takeFirst();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, fileSystem, kFilesystem, QStringLiteral("Unmount"));
    call << QVariantMap();
    callWithoutBlocking(
        m_bus, call, this,
        [this, fileSystems, drive, done = std::move(done)](QDBusPendingCallWatcher* w) mutable {
            if (w->isError()) {
                done(w->error().message());
                return;
            }
            unmountInTurn(fileSystems, drive, std::move(done));
        },
        kUnmountTimeoutMs);
}

void UDisksVolumes::ejectDrive(const QString& drive, SystemActions::Completion done) {
    const QVariantMap properties = m_objects.value(drive).value(kDrive);
    QString method;
    if (properties.value(QStringLiteral("Ejectable")).toBool())
        method = QStringLiteral("Eject");
    else if (properties.value(QStringLiteral("CanPowerOff")).toBool())
        method = QStringLiteral("PowerOff");
    if (method.isEmpty()) {
        done({});
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, drive, kDrive, method);
    call << QVariantMap();
    // The file system is off the drive already: what happens to the drive itself is only logged.
    callWithoutBlocking(m_bus, call, this, [drive, method, done = std::move(done)](QDBusPendingCallWatcher* w) {
        if (w->isError())
            qCInfo(lcPlatform).noquote() << "volumes:" << method << drive << "failed:" << w->error().message();
        done({});
    });
}

} // namespace platform
