#include "FakeLogind.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusUnixFileDescriptor>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testsupport {

struct FakeLogind::State {
    mutable QMutex mutex;
    QStringList calls;
    QList<int> readEnds;
    bool refuse = false;
    QString address;
    QString connectionName;
    QThread thread;
    bool running = false;
    bool sessionActive = true;
    bool sessionLocked = false;
    bool processInSession = true;
    int lockRequests = 0;
    bool refuseLock = false;
};

namespace {
const QString kSessionId = QStringLiteral("1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kUserInterface = QStringLiteral("org.freedesktop.login1.User");
const QString kSelfUserPath = QStringLiteral("/org/freedesktop/login1/user/self");
const QString kAutoSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");

class Manager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit Manager(FakeLogind::State* state) : m_state(state) {}

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode) {
        QMutexLocker lock(&m_state->mutex);
        m_state->calls.append(QStringList{what, who, why, mode}.join(QLatin1Char('|')));
        if (m_state->refuse) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("refused by the test"));
            return {};
        }
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
            return {};
        }
        m_state->readEnds.append(fds[0]);
        QDBusUnixFileDescriptor handed(fds[1]); // duplicates it
        ::close(fds[1]);
        return handed;
    }

    QDBusObjectPath GetSessionByPID(uint pid) {
        Q_UNUSED(pid);
        QMutexLocker lock(&m_state->mutex);
        if (!m_state->processInSession) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"), QStringLiteral("no session"));
            return {};
        }
        return QDBusObjectPath(FakeLogind::sessionPath());
    }

    QDBusObjectPath GetSession(const QString& id) {
        if (id != kSessionId) {
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"), QStringLiteral("no such session"));
            return {};
        }
        return QDBusObjectPath(FakeLogind::sessionPath());
    }

private:
    FakeLogind::State* m_state;
};

// The session and the calling user, answering the Properties interface by hand (the user's
// Display is a structure that exported properties cannot carry without a registered type).
class SessionObjects final : public QDBusVirtualObject {
public:
    explicit SessionObjects(FakeLogind::State* state) : m_state(state) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const bool isSession = message.path() == FakeLogind::sessionPath() || message.path() == kAutoSessionPath;
        if (isSession && message.interface() == kSessionInterface && message.member() == QLatin1String("Lock")) {
            QMutexLocker lock(&m_state->mutex);
            ++m_state->lockRequests;
            connection.send(m_state->refuseLock ? message.createErrorReply(QDBusError::AccessDenied,
                                                                           QStringLiteral("refused by the test"))
                                                : message.createReply());
            return true;
        }
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties"))
            return false;
        const QList<QVariant> args = message.arguments();
        const QString interface = args.value(0).toString();
        QDBusMessage reply;
        if (message.path() == FakeLogind::sessionPath() && interface == kSessionInterface) {
            const QVariantMap all = sessionProperties();
            if (message.member() == QLatin1String("GetAll"))
                reply = message.createReply(QVariant(all));
            else if (message.member() == QLatin1String("Get") && all.contains(args.value(1).toString()))
                reply = message.createReply(QVariant::fromValue(QDBusVariant(all.value(args.value(1).toString()))));
        } else if (message.path() == kSelfUserPath && interface == kUserInterface &&
                   message.member() == QLatin1String("Get") && args.value(1).toString() == QLatin1String("Display")) {
            QDBusArgument display;
            display.beginStructure();
            display << kSessionId << QDBusObjectPath(FakeLogind::sessionPath());
            display.endStructure();
            reply = message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(display))));
        }
        if (reply.type() == QDBusMessage::InvalidMessage)
            reply = message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("no such property"));
        connection.send(reply);
        return true;
    }

    QVariantMap sessionProperties() const {
        QMutexLocker lock(&m_state->mutex);
        return {{QStringLiteral("Id"), kSessionId},
                {QStringLiteral("Active"), m_state->sessionActive},
                {QStringLiteral("LockedHint"), m_state->sessionLocked}};
    }

private:
    FakeLogind::State* m_state;
};
} // namespace

FakeLogind::FakeLogind(const QString& address) : d(std::make_unique<State>()) {
    d->address = address.isEmpty() ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : address;
    d->connectionName = QStringLiteral("fake-logind-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* manager = new Manager(state);
        QObject::connect(&state->thread, &QThread::finished, manager, &QObject::deleteLater);
        auto* sessionObjects = new SessionObjects(state);
        QObject::connect(&state->thread, &QThread::finished, sessionObjects, &QObject::deleteLater);
        state->running = bus.isConnected() &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/login1"), manager,
                                            QDBusConnection::ExportAllSlots) &&
                         bus.registerVirtualObject(sessionPath(), sessionObjects) &&
                         bus.registerVirtualObject(kAutoSessionPath, sessionObjects) &&
                         bus.registerVirtualObject(kSelfUserPath, sessionObjects) &&
                         bus.registerService(QStringLiteral("org.freedesktop.login1"));
        ready.release();
    });
    d->thread.start();
    ready.acquire();
}

FakeLogind::~FakeLogind() {
    d->thread.quit();
    d->thread.wait();
    QDBusConnection::disconnectFromBus(d->connectionName);
    for (int fd : std::as_const(d->readEnds))
        ::close(fd);
}

bool FakeLogind::isRunning() const { return d->running; }

QString FakeLogind::busAddress() const { return d->address; }

QStringList FakeLogind::inhibitCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->calls;
}

int FakeLogind::heldInhibitors() const {
    QMutexLocker lock(&d->mutex);
    int held = 0;
    for (int fd : std::as_const(d->readEnds)) {
        pollfd p{fd, POLLIN, 0};
        // A closed write end shows as hang-up (or end of file) on the read end.
        if (::poll(&p, 1, 0) == 0)
            ++held;
    }
    return held;
}

void FakeLogind::setRefuseInhibit(bool refuse) {
    QMutexLocker lock(&d->mutex);
    d->refuse = refuse;
}

QString FakeLogind::sessionPath() { return QStringLiteral("/org/freedesktop/login1/session/_31"); }

namespace {
void sendSessionChange(const QString& connectionName, const QString& property, bool value) {
    QDBusMessage signal = QDBusMessage::createSignal(FakeLogind::sessionPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kSessionInterface << QVariantMap{{property, value}} << QStringList();
    QDBusConnection(connectionName).send(signal);
}
} // namespace

void FakeLogind::setSessionActive(bool active) {
    {
        QMutexLocker lock(&d->mutex);
        d->sessionActive = active;
    }
    sendSessionChange(d->connectionName, QStringLiteral("Active"), active);
}

void FakeLogind::setSessionLocked(bool locked) {
    {
        QMutexLocker lock(&d->mutex);
        d->sessionLocked = locked;
    }
    sendSessionChange(d->connectionName, QStringLiteral("LockedHint"), locked);
}

void FakeLogind::prepareForSleep(bool start) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << start;
    QDBusConnection(d->connectionName).send(signal);
}

int FakeLogind::lockRequests() const {
    QMutexLocker lock(&d->mutex);
    return d->lockRequests;
}

void FakeLogind::setRefuseLock(bool refuse) {
    QMutexLocker lock(&d->mutex);
    d->refuseLock = refuse;
}

void FakeLogind::setProcessInSession(bool inSession) {
    QMutexLocker lock(&d->mutex);
    d->processInSession = inSession;
}

} // namespace testsupport

#include "FakeLogind.moc"
