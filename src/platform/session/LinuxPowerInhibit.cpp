#include "platform/session/LinuxPowerInhibit.h"

#include "platform/core/Log.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusUnixFileDescriptor>
#include <cerrno>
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
    for (int fd : std::as_const(m_fds))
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
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, 5000);
    if (!reply.isValid()) {
        qCWarning(lcPlatform).noquote() << "power assertion refused:" << reply.error().message();
        const bool missing = reply.error().type() == QDBusError::ServiceUnknown ||
                             reply.error().type() == QDBusError::NoReply || reply.error().type() == QDBusError::Disconnected;
        return Result<AssertionID, int>::failure(missing ? noService : refused);
    }
    // The reply's descriptor closes with it; keep a duplicate of our own.
    const int fd = ::dup(reply.value().fileDescriptor());
    if (fd < 0)
        return Result<AssertionID, int>::failure(errno);
    const AssertionID id = m_next++;
    m_fds.insert(id, fd);
    return id;
}

void LinuxPowerInhibit::release(AssertionID id) {
    auto it = m_fds.find(id);
    if (it == m_fds.end())
        return;
    ::close(it.value());
    m_fds.erase(it);
}

} // namespace platform
