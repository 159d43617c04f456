#include "FakeUPower.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

namespace testsupport {

struct FakeUPower::State {
    mutable QMutex mutex;
    bool onBattery = false;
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
        QObject::connect(&state->thread, &QThread::finished, upower, &QObject::deleteLater);
        state->running = bus.isConnected() &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/UPower"), upower,
                                            QDBusConnection::ExportAllProperties) &&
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

} // namespace testsupport

#include "FakeUPower.moc"
