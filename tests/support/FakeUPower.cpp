#include "FakeUPower.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVirtualObject>

namespace testsupport {

struct FakeUPower::State {
    mutable QMutex mutex;
    bool onBattery = false;
    QList<std::pair<QString, QVariantMap>> devices;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
};

namespace {
class UPower final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UPower")
    Q_PROPERTY(bool OnBattery READ onBattery)
public:
    explicit UPower(FakeUPower::State* state) : m_state(state) {}
    bool onBattery() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->onBattery;
    }

public Q_SLOTS:
    QList<QDBusObjectPath> EnumerateDevices() const {
        QMutexLocker lock(&m_state->mutex);
        QList<QDBusObjectPath> paths;
        for (const auto& device : std::as_const(m_state->devices))
            paths << QDBusObjectPath(QStringLiteral("/org/freedesktop/UPower/devices/") + device.first);
        return paths;
    }

private:
    FakeUPower::State* m_state;
};

// The devices' Properties.GetAll.
class Devices final : public QDBusVirtualObject {
public:
    explicit Devices(FakeUPower::State* state) : m_state(state) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("GetAll"))
            return false;
        const QString id = message.path().section(QLatin1Char('/'), -1);
        QMutexLocker lock(&m_state->mutex);
        for (const auto& device : std::as_const(m_state->devices)) {
            if (device.first == id) {
                connection.send(message.createReply(device.second));
                return true;
            }
        }
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), id));
        return true;
    }

private:
    FakeUPower::State* m_state;
};
} // namespace

FakeUPower::FakeUPower(const QString& address) : d(std::make_unique<State>()) {
    d->address = address;
    d->connectionName = QStringLiteral("fake-upower-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* upower = new UPower(state);
        auto* devices = new Devices(state);
        QObject::connect(&state->thread, &QThread::finished, upower, &QObject::deleteLater);
        QObject::connect(&state->thread, &QThread::finished, [devices] { delete devices; });
        state->running = bus.isConnected() &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/UPower"), upower,
                                            QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots) &&
                         bus.registerVirtualObject(QStringLiteral("/org/freedesktop/UPower/devices"), devices,
                                                   QDBusConnection::SubPath) &&
                         bus.registerService(QStringLiteral("org.freedesktop.UPower"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeUPower::~FakeUPower() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeUPower::isRunning() const { return d->running; }

void FakeUPower::setOnBattery(bool onBattery) {
    {
        QMutexLocker lock(&d->mutex);
        d->onBattery = onBattery;
    }
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/UPower"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.freedesktop.UPower") << QVariantMap{{QStringLiteral("OnBattery"), onBattery}} << QStringList();
    QDBusConnection(d->connectionName).send(signal);
}

void FakeUPower::addDevice(const QString& id, const QVariantMap& properties) {
    QMutexLocker lock(&d->mutex);
    d->devices.append({id, properties});
}

} // namespace testsupport

#include "FakeUPower.moc"
