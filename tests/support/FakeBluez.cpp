#include "FakeBluez.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>

using FakeInterfaces = QMap<QString, QVariantMap>;
using FakeManagedObjects = QMap<QDBusObjectPath, FakeInterfaces>;
Q_DECLARE_METATYPE(FakeInterfaces)
Q_DECLARE_METATYPE(FakeManagedObjects)

namespace testsupport {

struct FakeBluez::State {
    mutable QMutex mutex;
    bool powered = true;
    int writes = 0;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
    QList<FakeBluez::Device> devices;
    bool holdListings = false;
    int listings = 0;
    QList<QDBusMessage> heldListings;
};

namespace {
const QString kAdapterPath = QStringLiteral("/org/bluez/hci0");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");

class Objects final : public QDBusVirtualObject {
public:
    explicit Objects(FakeBluez::State* state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QList<QVariant> args = message.arguments();
        QDBusMessage reply;
        if (message.path() == QLatin1String("/") && message.member() == QLatin1String("GetManagedObjects")) {
            QMutexLocker lock(&m_state->mutex);
            ++m_state->listings;
            if (m_state->holdListings) {
                message.setDelayedReply(true);
                m_state->heldListings << message;
                return true;
            }
            lock.unlock();
            reply = message.createReply(QVariant::fromValue(managedObjects(m_state)));
        } else if (message.member() == QLatin1String("ReadValue")) {
            reply = readValue(message);
        } else if (message.path() == kAdapterPath && message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
                   args.value(0).toString() == kAdapter && args.value(1).toString() == QLatin1String("Powered")) {
            if (message.member() == QLatin1String("Get")) {
                reply = message.createReply(QVariant::fromValue(QDBusVariant(powered())));
            } else if (message.member() == QLatin1String("Set")) {
                QMutexLocker lock(&m_state->mutex);
                m_state->powered = args.value(2).value<QDBusVariant>().variant().toBool();
                ++m_state->writes;
                reply = message.createReply();
            }
        }
        if (reply.type() == QDBusMessage::InvalidMessage)
            reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("not served by the fake"));
        connection.send(reply);
        return true;
    }

    static FakeManagedObjects managedObjects(FakeBluez::State* state) {
        QMutexLocker lock(&state->mutex);
        FakeManagedObjects objects;
        objects.insert(QDBusObjectPath(kAdapterPath),
                       FakeInterfaces{{kAdapter, QVariantMap{{QStringLiteral("Powered"), state->powered},
                                                             {QStringLiteral("Address"), QStringLiteral("00:11:22:33:44:55")}}}});
        for (const FakeBluez::Device& device : std::as_const(state->devices)) {
            const QString path = devicePath(device);
            FakeInterfaces interfaces{{QStringLiteral("org.bluez.Device1"),
                                       QVariantMap{{QStringLiteral("Address"), device.address},
                                                   {QStringLiteral("Name"), device.name},
                                                   {QStringLiteral("Alias"), device.name},
                                                   {QStringLiteral("Connected"), device.connected},
                                                   {QStringLiteral("Class"), device.classOfDevice},
                                                   {QStringLiteral("Icon"), device.icon}}}};
            if (device.battery)
                interfaces.insert(QStringLiteral("org.bluez.Battery1"),
                                  QVariantMap{{QStringLiteral("Percentage"), QVariant::fromValue(uchar(*device.battery))}});
            objects.insert(QDBusObjectPath(path), interfaces);
            if (device.gattLevel) {
                objects.insert(QDBusObjectPath(path + QStringLiteral("/service0010")),
                               FakeInterfaces{{QStringLiteral("org.bluez.GattService1"),
                                               QVariantMap{{QStringLiteral("UUID"), QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb")}}}});
                objects.insert(QDBusObjectPath(path + QStringLiteral("/service0010/char0011")),
                               FakeInterfaces{{QStringLiteral("org.bluez.GattCharacteristic1"),
                                               QVariantMap{{QStringLiteral("UUID"), QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb")}}}});
            }
        }
        return objects;
    }

    static QString devicePath(const FakeBluez::Device& device) {
        return kAdapterPath + QStringLiteral("/dev_") + QString(device.address).replace(QLatin1Char(':'), QLatin1Char('_'));
    }

private:
    QDBusMessage readValue(const QDBusMessage& message) const {
        QMutexLocker lock(&m_state->mutex);
        for (const FakeBluez::Device& device : std::as_const(m_state->devices))
            if (device.gattLevel && message.path() == devicePath(device) + QStringLiteral("/service0010/char0011"))
                return message.createReply(*device.gattLevel);
        return message.createErrorReply(QStringLiteral("org.bluez.Error.NotPermitted"), QStringLiteral("no such value"));
    }

    bool powered() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->powered;
    }

    FakeBluez::State* m_state;
};
} // namespace

FakeBluez::FakeBluez(const QString& address) : d(std::make_unique<State>()) {
    qDBusRegisterMetaType<FakeInterfaces>();
    qDBusRegisterMetaType<FakeManagedObjects>();
    d->address = address;
    d->connectionName = QStringLiteral("fake-bluez-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* objects = new Objects(state);
        state->running = bus.isConnected() &&
                         bus.registerVirtualObject(QStringLiteral("/"), objects, QDBusConnection::SubPath) &&
                         bus.registerService(QStringLiteral("org.bluez"));
        QObject::connect(&state->thread, &QThread::finished, [objects] { delete objects; });
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeBluez::~FakeBluez() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeBluez::isRunning() const { return d->running; }

bool FakeBluez::isPowered() const {
    QMutexLocker lock(&d->mutex);
    return d->powered;
}

void FakeBluez::setPowered(bool powered) {
    QMutexLocker lock(&d->mutex);
    d->powered = powered;
}

void FakeBluez::addDevice(const Device& device) {
    QMutexLocker lock(&d->mutex);
    d->devices << device;
}

void FakeBluez::holdListings(bool hold) {
    QList<QDBusMessage> held;
    {
        QMutexLocker lock(&d->mutex);
        d->holdListings = hold;
        if (!hold)
            held.swap(d->heldListings);
    }
    for (const QDBusMessage& message : std::as_const(held))
        QDBusConnection(d->connectionName).send(message.createReply(QVariant::fromValue(Objects::managedObjects(d.get()))));
}

int FakeBluez::listings() const {
    QMutexLocker lock(&d->mutex);
    return d->listings;
}

int FakeBluez::powerWrites() const {
    QMutexLocker lock(&d->mutex);
    return d->writes;
}

} // namespace testsupport
