#include "FakeUDisks.h"

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVirtualObject>

using InterfaceProperties = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceProperties>;
Q_DECLARE_METATYPE(InterfaceProperties)
Q_DECLARE_METATYPE(ManagedObjects)

namespace testsupport {

namespace {
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");

QString drivePath(const QString& id) { return kRoot + QStringLiteral("/drives/") + id; }
} // namespace

struct FakeUDisks::State {
    mutable QMutex mutex;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
    QList<Drive> drives;
    QList<Volume> volumes;
    QHash<QString, QString> unmountErrors;
    QHash<QString, QString> unmountMessages;
    QSet<QString> unanswered;
    QStringList calls;
    bool listingsAsTexts = false;
    int listings = 0;
};

namespace {
class Objects final : public QDBusVirtualObject {
public:
    explicit Objects(FakeUDisks::State* state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString path = message.path();
        const QString member = message.member();
        if (path == kRoot && member == QLatin1String("GetManagedObjects")) {
            QMutexLocker lock(&m_state->mutex);
            const bool wrong = m_state->listingsAsTexts;
            ++m_state->listings;
            lock.unlock();
            connection.send(wrong ? message.createReply(QStringList{QStringLiteral("not"), QStringLiteral("objects")})
                                  : message.createReply(QVariant::fromValue(managedObjects())));
            return true;
        }
        if (message.interface() == kFilesystem && member == QLatin1String("Unmount")) {
            QMutexLocker lock(&m_state->mutex);
            if (m_state->unanswered.contains(message.path().section(QLatin1Char('/'), -1))) {
                m_state->calls << QStringLiteral("Unmount ") + message.path().section(QLatin1Char('/'), -1);
                message.setDelayedReply(true);
                return true;
            }
            lock.unlock();
            connection.send(unmount(message));
            return true;
        }
        if (message.interface() == kDrive && (member == QLatin1String("Eject") || member == QLatin1String("PowerOff"))) {
            connection.send(removeDrive(message, connection));
            return true;
        }
        return false;
    }

private:
    ManagedObjects managedObjects() const {
        QMutexLocker lock(&m_state->mutex);
        ManagedObjects objects;
        for (const FakeUDisks::Drive& drive : std::as_const(m_state->drives)) {
            objects.insert(QDBusObjectPath(drivePath(drive.id)),
                           {{kDrive,
                             {{QStringLiteral("Removable"), drive.removable},
                              {QStringLiteral("MediaRemovable"), false},
                              {QStringLiteral("Ejectable"), drive.ejectable},
                              {QStringLiteral("CanPowerOff"), drive.canPowerOff}}}});
        }
        for (const FakeUDisks::Volume& volume : std::as_const(m_state->volumes)) {
            QList<QByteArray> mountPoints;
            // As UDisks2 sends them: byte strings with their terminating zero.
            if (!volume.mountPath.isEmpty())
                mountPoints << volume.mountPath.toUtf8() + '\0';
            QVariant mountPointsValue = QVariant::fromValue(mountPoints);
            if (volume.mountPointsAsTexts)
                mountPointsValue = QVariant::fromValue(QList<QStringList>{{volume.mountPath}});
            const QString drive = volume.drive.isEmpty() ? QStringLiteral("/") : drivePath(volume.drive);
            objects.insert(QDBusObjectPath(FakeUDisks::blockPath(volume.id)),
                           {{kBlock,
                             {{QStringLiteral("Device"), QByteArray("/dev/" + volume.id.toUtf8() + '\0')},
                              {QStringLiteral("IdLabel"), volume.label},
                              {QStringLiteral("IdUUID"), volume.uuid},
                              {QStringLiteral("HintSystem"), volume.hintSystem},
                              {QStringLiteral("HintIgnore"), volume.hintIgnore},
                              {QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(drive))}}},
                            {kFilesystem, {{QStringLiteral("MountPoints"), mountPointsValue}}}});
        }
        return objects;
    }

    QDBusMessage unmount(const QDBusMessage& message) {
        QMutexLocker lock(&m_state->mutex);
        const QString id = message.path().section(QLatin1Char('/'), -1);
        m_state->calls << QStringLiteral("Unmount ") + id;
        const QString error = m_state->unmountErrors.value(id);
        if (!error.isEmpty())
            return message.createErrorReply(error, m_state->unmountMessages.value(id, QStringLiteral("refused by the test")));
        for (FakeUDisks::Volume& volume : m_state->volumes) {
            if (volume.id == id)
                volume.mountPath.clear();
        }
        QDBusMessage changed = QDBusMessage::createSignal(message.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("PropertiesChanged"));
        changed << kFilesystem << QVariantMap{{QStringLiteral("MountPoints"), QVariant::fromValue(QList<QByteArray>())}}
                << QStringList();
        QDBusConnection(m_state->connectionName).send(changed);
        return message.createReply();
    }

    QDBusMessage removeDrive(const QDBusMessage& message, const QDBusConnection& connection) {
        QMutexLocker lock(&m_state->mutex);
        const QString id = message.path().section(QLatin1Char('/'), -1);
        m_state->calls << message.member() + QLatin1Char(' ') + id;
        m_state->drives.removeIf([&](const FakeUDisks::Drive& d) { return d.id == id; });
        m_state->volumes.removeIf([&](const FakeUDisks::Volume& v) { return v.drive == id; });
        QDBusMessage removed = QDBusMessage::createSignal(kRoot, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                          QStringLiteral("InterfacesRemoved"));
        removed << QVariant::fromValue(QDBusObjectPath(drivePath(id))) << QStringList{kDrive};
        connection.send(removed);
        return message.createReply();
    }

    FakeUDisks::State* m_state;
};
} // namespace

FakeUDisks::FakeUDisks(const QString& address) : d(std::make_unique<State>()) {
    qDBusRegisterMetaType<QList<QByteArray>>();
    qDBusRegisterMetaType<QList<QStringList>>();
    qDBusRegisterMetaType<InterfaceProperties>();
    qDBusRegisterMetaType<ManagedObjects>();
    d->address = address;
    d->connectionName = QStringLiteral("fake-udisks-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* objects = new Objects(state);
        QObject::connect(&state->thread, &QThread::finished, [objects] { delete objects; });
        state->running = bus.isConnected() &&
                         bus.registerVirtualObject(kRoot, objects, QDBusConnection::SubPath) &&
                         bus.registerService(QStringLiteral("org.freedesktop.UDisks2"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeUDisks::~FakeUDisks() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeUDisks::isRunning() const { return d->running; }

QString FakeUDisks::blockPath(const QString& id) { return kRoot + QStringLiteral("/block_devices/") + id; }

void FakeUDisks::addDrive(const Drive& drive) {
    QMutexLocker lock(&d->mutex);
    d->drives << drive;
}

void FakeUDisks::addVolume(const Volume& volume) {
    QMutexLocker lock(&d->mutex);
    d->volumes << volume;
}

void FakeUDisks::setUnmountError(const QString& volume, const QString& errorName, const QString& message) {
    QMutexLocker lock(&d->mutex);
    d->unmountErrors.insert(volume, errorName);
    if (message.isEmpty())
        d->unmountMessages.remove(volume);
    else
        d->unmountMessages.insert(volume, message);
}

void FakeUDisks::setUnmountUnanswered(const QString& volume) {
    QMutexLocker lock(&d->mutex);
    d->unanswered.insert(volume);
}

void FakeUDisks::unmountQuietly(const QString& volume) {
    QMutexLocker lock(&d->mutex);
    for (Volume& v : d->volumes) {
        if (v.id == volume)
            v.mountPath.clear();
    }
}

void FakeUDisks::setListingsAsTexts(bool texts) {
    QMutexLocker lock(&d->mutex);
    d->listingsAsTexts = texts;
}

int FakeUDisks::listings() const {
    QMutexLocker lock(&d->mutex);
    return d->listings;
}

void FakeUDisks::announceChange() {
    QDBusMessage added = QDBusMessage::createSignal(kRoot, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                    QStringLiteral("InterfacesAdded"));
    added << QVariant::fromValue(QDBusObjectPath(kRoot)) << QVariant::fromValue(InterfaceProperties());
    QDBusConnection(d->connectionName).send(added);
}

QStringList FakeUDisks::calls() const {
    QMutexLocker lock(&d->mutex);
    return d->calls;
}

bool FakeUDisks::isMounted(const QString& volume) const {
    QMutexLocker lock(&d->mutex);
    for (const Volume& v : d->volumes) {
        if (v.id == volume)
            return !v.mountPath.isEmpty();
    }
    return false;
}

bool FakeUDisks::hasDrive(const QString& drive) const {
    QMutexLocker lock(&d->mutex);
    for (const Drive& v : d->drives) {
        if (v.id == drive)
            return true;
    }
    return false;
}

} // namespace testsupport
