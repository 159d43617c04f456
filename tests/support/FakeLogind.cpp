#include "FakeLogind.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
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
    // The read end of each lock handed out, with its Inhibit call.
    QList<QPair<int, QStringList>> readEnds;
    bool lidClosed = false;
    QString handleLidSwitch = QStringLiteral("suspend");
    int suspendCalls = 0;
    bool refuseSuspend = false;
    QStringList brightnessCalls;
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

// One entry of ListInhibitors: what, who, why, mode, uid, pid.
struct FakeInhibitor {
    QString what, who, why, mode;
    uint uid = 0;
    uint pid = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const FakeInhibitor& inhibitor) {
    argument.beginStructure();
    argument << inhibitor.what << inhibitor.who << inhibitor.why << inhibitor.mode << inhibitor.uid << inhibitor.pid;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeInhibitor& inhibitor) {
    argument.beginStructure();
    argument >> inhibitor.what >> inhibitor.who >> inhibitor.why >> inhibitor.mode >> inhibitor.uid >> inhibitor.pid;
    argument.endStructure();
    return argument;
}

} // namespace testsupport

Q_DECLARE_METATYPE(testsupport::FakeInhibitor)

namespace testsupport {

namespace {
bool isHeld(int readEnd) {
    pollfd p{readEnd, POLLIN, 0};
    // A closed write end shows as hang-up (or end of file) on the read end.
    return ::poll(&p, 1, 0) == 0;
}

const QString kSessionId = QStringLiteral("1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kUserInterface = QStringLiteral("org.freedesktop.login1.User");
const QString kSelfUserPath = QStringLiteral("/org/freedesktop/login1/user/self");
const QString kAutoSessionPath = QStringLiteral("/org/freedesktop/login1/session/auto");

class Manager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
    Q_PROPERTY(bool LidClosed READ lidClosed)
    Q_PROPERTY(QString HandleLidSwitch READ handleLidSwitch)
public:
    explicit Manager(FakeLogind::State* state) : m_state(state) {}

    bool lidClosed() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->lidClosed;
    }
    QString handleLidSwitch() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->handleLidSwitch;
    }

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
        m_state->readEnds.append({fds[0], QStringList{what, who, why, mode}});
        QDBusUnixFileDescriptor handed(fds[1]); // duplicates it
        ::close(fds[1]);
        return handed;
    }

    QList<FakeInhibitor> ListInhibitors() {
        QMutexLocker lock(&m_state->mutex);
        QList<FakeInhibitor> held;
        for (const auto& [fd, call] : std::as_const(m_state->readEnds))
            if (isHeld(fd))
                held.append(FakeInhibitor{call.value(0), call.value(1), call.value(2), call.value(3), uint(::getuid()), 1});
        return held;
    }

    void Suspend(bool interactive) {
        Q_UNUSED(interactive);
        QMutexLocker lock(&m_state->mutex);
        ++m_state->suspendCalls;
        if (m_state->refuseSuspend)
            sendErrorReply(QStringLiteral("org.freedesktop.login1.OperationInProgress"), QStringLiteral("refused by the test"));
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
        if (message.interface() == kSessionInterface && message.member() == QLatin1String("SetBrightness")) {
            const QList<QVariant> args = message.arguments();
            {
                QMutexLocker lock(&m_state->mutex);
                m_state->brightnessCalls.append(QStringList{args.value(0).toString(), args.value(1).toString(),
                                                            QString::number(args.value(2).toUInt())}
                                                    .join(QLatin1Char('|')));
            }
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() != QLatin1String("org.freedesktop.DBus.Properties"))
            return false;
        const QList<QVariant> args = message.arguments();
        const QString interface = args.value(0).toString();
        QDBusMessage reply;
        if ((message.path() == FakeLogind::sessionPath() || message.path() == kAutoSessionPath) &&
            interface == kSessionInterface) {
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
    qDBusRegisterMetaType<FakeInhibitor>();
    qDBusRegisterMetaType<QList<FakeInhibitor>>();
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
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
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
    for (const auto& held : std::as_const(d->readEnds))
        ::close(held.first);
}

bool FakeLogind::isRunning() const { return d->running; }

QString FakeLogind::busAddress() const { return d->address; }

QStringList FakeLogind::inhibitCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->calls;
}

int FakeLogind::heldInhibitors(const QString& what) const {
    QMutexLocker lock(&d->mutex);
    int held = 0;
    for (const auto& [fd, call] : std::as_const(d->readEnds))
        if (isHeld(fd) && (what.isEmpty() || call.value(0) == what))
            ++held;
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

void FakeLogind::setLidClosed(bool closed, bool announce) {
    {
        QMutexLocker lock(&d->mutex);
        d->lidClosed = closed;
    }
    if (!announce)
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.freedesktop.login1.Manager") << QVariantMap{{QStringLiteral("LidClosed"), closed}}
           << QStringList();
    QDBusConnection(d->connectionName).send(signal);
}

void FakeLogind::setHandleLidSwitch(const QString& action) {
    QMutexLocker lock(&d->mutex);
    d->handleLidSwitch = action;
}

int FakeLogind::suspendCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->suspendCalls;
}

void FakeLogind::setRefuseSuspend(bool refuse) {
    QMutexLocker lock(&d->mutex);
    d->refuseSuspend = refuse;
}

QStringList FakeLogind::brightnessCalls() const {
    QMutexLocker lock(&d->mutex);
    return d->brightnessCalls;
}

void FakeLogind::setProcessInSession(bool inSession) {
    QMutexLocker lock(&d->mutex);
    d->processInSession = inSession;
}

} // namespace testsupport

#include "FakeLogind.moc"
