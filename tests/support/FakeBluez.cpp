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
            FakeManagedObjects objects;
            objects.insert(QDBusObjectPath(kAdapterPath),
                           FakeInterfaces{{kAdapter, QVariantMap{{QStringLiteral("Powered"), powered()},
                                                                 {QStringLiteral("Address"), QStringLiteral("00:11:22:33:44:55")}}}});
            reply = message.createReply(QVariant::fromValue(objects));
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

private:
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

int FakeBluez::powerWrites() const {
    QMutexLocker lock(&d->mutex);
    return d->writes;
}

} // namespace testsupport
