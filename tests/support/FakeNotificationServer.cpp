#include "FakeNotificationServer.h"

#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

namespace testsupport {

namespace {
class Server;
}

struct FakeNotificationServer::State {
    mutable QMutex mutex;
    QList<NotifyCall> calls;
    bool refuse = false;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    uint nextId = 1;
    QString address;
    QString connectionName;
    QThread thread;
    QPointer<QObject> server;
    bool running = false;
};

namespace {
class Server final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit Server(FakeNotificationServer::State* state) : m_state(state) {}

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout) {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->refuse) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused by the test"));
            return 0;
        }
        const uint id = replacesId != 0 ? replacesId : m_state->nextId++;
        m_state->calls.append(FakeNotificationServer::NotifyCall{id, appName, replacesId, appIcon, summary, body,
                                                                 actions, hints, expireTimeout});
        return id;
    }
    void CloseNotification(uint id) { Q_EMIT NotificationClosed(id, 3); }
    QStringList GetCapabilities() {
        QMutexLocker lock(&m_state->mutex);
        return m_state->capabilities;
    }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("Quorvelle tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake-notification-server");
    }

    // Called on the server's thread by the test.
    void sendActionInvoked(uint id, const QString& actionKey) { Q_EMIT ActionInvoked(id, actionKey); }
    void sendNotificationClosed(uint id, uint reason) { Q_EMIT NotificationClosed(id, reason); }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    FakeNotificationServer::State* m_state;
};
} // namespace

FakeNotificationServer::FakeNotificationServer(const QString& address) : d(std::make_unique<State>()) {
    d->address = address.isEmpty() ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : address;
    d->connectionName = QStringLiteral("fake-notifications-%1").arg(reinterpret_cast<quintptr>(this));
    if (d->address.isEmpty())
        return;
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* server = new Server(state);
        QObject::connect(&state->thread, &QThread::finished, server, &QObject::deleteLater);
        state->server = server;
        state->running = bus.isConnected() &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), server,
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
                         bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeNotificationServer::~FakeNotificationServer() {
    if (d->thread.isRunning()) {
        d->thread.quit();
        d->thread.wait();
    }
    QDBusConnection::disconnectFromBus(d->connectionName);
}

bool FakeNotificationServer::isRunning() const { return d->running; }

QList<FakeNotificationServer::NotifyCall> FakeNotificationServer::notifyCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->calls;
}

bool FakeNotificationServer::waitForNotifyCalls(int count, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (notifyCalls().size() < count) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void FakeNotificationServer::setRefuseNotify(bool refuse) {
    QMutexLocker lock(&d->mutex);
    d->refuse = refuse;
}

void FakeNotificationServer::setCapabilities(const QStringList& capabilities) {
    QMutexLocker lock(&d->mutex);
    d->capabilities = capabilities;
}

void FakeNotificationServer::invokeAction(uint id, const QString& actionKey) {
    auto* server = static_cast<Server*>(d->server.data());
    QMetaObject::invokeMethod(
        server, [server, id, actionKey] { server->sendActionInvoked(id, actionKey); }, Qt::BlockingQueuedConnection);
}

void FakeNotificationServer::closeNotification(uint id, uint reason) {
    auto* server = static_cast<Server*>(d->server.data());
    QMetaObject::invokeMethod(
        server, [server, id, reason] { server->sendNotificationClosed(id, reason); }, Qt::BlockingQueuedConnection);
}

} // namespace testsupport

#include "FakeNotificationServer.moc"
