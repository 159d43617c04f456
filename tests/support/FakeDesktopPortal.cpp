#include "FakeDesktopPortal.h"

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>

namespace testsupport {

namespace {
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
} // namespace

struct FakeDesktopPortal::State {
    mutable QMutex mutex;
    QMap<QPair<QString, QString>, uint> settings;
    int reads = 0;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
};

namespace {
class Settings final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit Settings(FakeDesktopPortal::State* state) : m_state(state) {}

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key) {
        QMutexLocker lock(&m_state->mutex);
        ++m_state->reads;
        const auto found = m_state->settings.constFind({group, key});
        if (found == m_state->settings.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
    }

private:
    FakeDesktopPortal::State* m_state;
};
} // namespace

FakeDesktopPortal::FakeDesktopPortal(const QString& address) : d(std::make_unique<State>()) {
    d->address = address.isEmpty() ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : address;
    d->connectionName = QStringLiteral("fake-portal-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* settings = new Settings(state);
        QObject::connect(&state->thread, &QThread::finished, settings, &QObject::deleteLater);
        state->running = bus.isConnected() &&
                         bus.registerObject(portalPath, settings, QDBusConnection::ExportAllSlots) &&
                         bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeDesktopPortal::~FakeDesktopPortal() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeDesktopPortal::isRunning() const { return d->running; }

void FakeDesktopPortal::setSetting(const QString& group, const QString& key, uint value) {
    {
        QMutexLocker lock(&d->mutex);
        d->settings[{group, key}] = value;
    }
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    QDBusConnection(d->connectionName).send(signal);
}

int FakeDesktopPortal::reads() const {
    QMutexLocker lock(&d->mutex);
    return d->reads;
}

} // namespace testsupport

#include "FakeDesktopPortal.moc"
