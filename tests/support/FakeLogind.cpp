#include "FakeLogind.h"

#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusContext>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusUnixFileDescriptor>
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
};

namespace {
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
        if (::pipe(fds) != 0) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("no pipe"));
            return {};
        }
        m_state->readEnds.append(fds[0]);
        QDBusUnixFileDescriptor handed(fds[1]); // duplicates it
        ::close(fds[1]);
        return handed;
    }

private:
    FakeLogind::State* m_state;
};
} // namespace

bool FakeLogind::sessionBusAvailable() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

FakeLogind::FakeLogind(const QString& address) : d(std::make_unique<State>()) {
    d->address = address.isEmpty() ? qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") : address;
    d->connectionName = QStringLiteral("fake-logind-%1").arg(reinterpret_cast<quintptr>(this));
    QSemaphore ready;
    State* state = d.get();
    QObject::connect(&d->thread, &QThread::started, [state, &ready] {
        QDBusConnection bus = QDBusConnection::connectToBus(state->address, state->connectionName);
        auto* manager = new Manager(state);
        QObject::connect(&state->thread, &QThread::finished, manager, &QObject::deleteLater);
        state->running = bus.isConnected() && bus.registerObject(QStringLiteral("/org/freedesktop/login1"), manager,
                                                                  QDBusConnection::ExportAllSlots) &&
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

} // namespace testsupport

#include "FakeLogind.moc"
