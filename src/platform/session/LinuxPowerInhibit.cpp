#include "platform/session/LinuxPowerInhibit.h"

#include "platform/core/Log.h"
#include "platform/session/SystemBus.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusUnixFileDescriptor>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

QString whatFor(PowerInhibit::Kind kind) {
    switch (kind) {
    case PowerInhibit::Kind::PreventUserIdleSystemSleep: return QStringLiteral("sleep:idle");
    // logind leaves the lid switch alone while this lock is held; no administrator is needed.
    case PowerInhibit::Kind::PreventLidSwitchSleep: return QStringLiteral("handle-lid-switch");
    }
    return QStringLiteral("sleep:idle");
}
} // namespace

LinuxPowerInhibit::LinuxPowerInhibit(QDBusConnection bus, QObject* parent) : PowerInhibit(parent), m_bus(std::move(bus)) {}

LinuxPowerInhibit::~LinuxPowerInhibit() {
    // Answers still on their way are dropped with their watchers, descriptors included.
    for (int fd : std::as_const(m_fds))
        if (fd >= 0)
            ::close(fd);
}

bool LinuxPowerInhibit::isAvailable(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(kService);
    if (reply.isValid() && reply.value())
        return true;
    // logind is bus-activated on most systems.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

Result<PowerInhibit::AssertionID, int> LinuxPowerInhibit::create(Kind kind, const QString& name) {
    if (!m_bus.isConnected())
        return Result<AssertionID, int>::failure(noService);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    call << whatFor(kind) << QStringLiteral("Quorvelle") << name << QStringLiteral("block");
    const AssertionID id = m_next++;
    m_fds.insert(id, -1);
    callWithoutBlocking(m_bus, call, this, [this, id](QDBusPendingCallWatcher* reply) { answer(id, reply); }, 5000);
    return id;
}

void LinuxPowerInhibit::answer(AssertionID id, QDBusPendingCallWatcher* watcher) {
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
    const auto it = m_fds.find(id);
    // Released while logind was asked: the reply's descriptor closes with the reply.
    if (it == m_fds.end())
        return;
    if (!reply.isValid()) {
        qCWarning(lcPlatform).noquote() << "power assertion refused:" << reply.error().message();
        const QDBusError::ErrorType type = reply.error().type();
        const bool missing =
            type == QDBusError::ServiceUnknown || type == QDBusError::NoReply || type == QDBusError::Disconnected;
        m_fds.erase(it);
        Q_EMIT creationFinished(id, missing ? noService : refused);
        return;
    }
    // The reply's descriptor closes with it; keep a duplicate of our own that no child inherits.
    const int fd = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
    if (fd < 0) {
        const int error = errno;
        m_fds.erase(it);
        Q_EMIT creationFinished(id, error);
        return;
    }
    it.value() = fd;
    Q_EMIT creationFinished(id, 0);
}

void LinuxPowerInhibit::release(AssertionID id) {
    auto it = m_fds.find(id);
    if (it == m_fds.end())
        return;
    if (it.value() >= 0)
        ::close(it.value());
    m_fds.erase(it);
}

} // namespace platform
