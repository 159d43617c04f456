#include "platform/session/LinuxPowerInhibit.h"

#include "platform/core/Log.h"
#include "platform/session/Logind.h"
#include "platform/session/ScreenSaver.h"
#include "platform/session/SystemBus.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusUnixFileDescriptor>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");

// The portal's inhibit flags.
constexpr uint portalSuspend = 4;
constexpr uint portalIdle = 8;

struct LogindLock {
    const char* what;
    const char* mode;
};

std::optional<LogindLock> logindLock(PowerInhibit::Kind kind) {
    switch (kind) {
    // "idle" keeps the machine from sleeping because nobody touches it; a sleep the user asks
    // for still happens.
    case PowerInhibit::Kind::PreventUserIdleSystemSleep: return LogindLock{"idle", "block"};
    case PowerInhibit::Kind::PreventUserIdleDisplaySleep: return std::nullopt;
    // logind leaves the lid switch alone while this lock is held; no administrator is needed.
    case PowerInhibit::Kind::PreventLidSwitchSleep: return LogindLock{"handle-lid-switch", "block"};
    case PowerInhibit::Kind::DelaySystemSleep: return LogindLock{"sleep", "delay"};
    }
    return std::nullopt;
}

std::optional<uint> portalFlags(PowerInhibit::Kind kind) {
    switch (kind) {
    case PowerInhibit::Kind::PreventUserIdleSystemSleep: return portalSuspend;
    case PowerInhibit::Kind::PreventUserIdleDisplaySleep: return portalIdle;
    default: return std::nullopt;
    }
}

bool serviceMissing(const QDBusError& error) {
    const QDBusError::ErrorType type = error.type();
    return type == QDBusError::ServiceUnknown || type == QDBusError::NoReply || type == QDBusError::Disconnected ||
           type == QDBusError::UnknownObject || type == QDBusError::UnknownMethod || type == QDBusError::UnknownInterface;
}

// Desktop services are used where they already run; asking must never start one.
QDBusMessage desktopCall(const QString& service, const QString& path, const QString& interface, const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setAutoStartService(false);
    return call;
}

QDBusMessage unInhibit(uint cookie) {
    QDBusMessage call = desktopCall(screensaver::service, screensaver::path, screensaver::interface, QStringLiteral("UnInhibit"));
    call << cookie;
    return call;
}

QDBusMessage closeRequest(const QString& path) {
    return desktopCall(kPortal, path, kPortalRequest, QStringLiteral("Close"));
}
} // namespace

LinuxPowerInhibit::LinuxPowerInhibit(QDBusConnection systemBus, QObject* parent)
    : LinuxPowerInhibit(std::move(systemBus), QDBusConnection::sessionBus(), parent) {}

LinuxPowerInhibit::LinuxPowerInhibit(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : PowerInhibit(parent), m_system(std::move(systemBus)), m_session(std::move(sessionBus)) {}

LinuxPowerInhibit::~LinuxPowerInhibit() {
    // Answers still on their way are dropped with their watchers, descriptors included.
    for (Held& held : m_held)
        close(m_session, held);
}

bool LinuxPowerInhibit::isAvailable(const QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(logind::service);
    if (reply.isValid() && reply.value())
        return true;
    // logind is bus-activated on most systems.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(logind::service);
}

Result<PowerInhibit::AssertionID, int> LinuxPowerInhibit::create(Kind kind, const QString& name) {
    const auto lock = logindLock(kind);
    const auto flags = portalFlags(kind);
    const bool screenSaver = kind == Kind::PreventUserIdleDisplaySleep;
    const bool anyBus = (lock && m_system.isConnected()) || ((screenSaver || flags) && m_session.isConnected());
    if (!anyBus)
        return Result<AssertionID, int>::failure(noService);

    const AssertionID id = m_next++;
    m_held.insert(id, Held{});
    if (lock && m_system.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::managerPath, logind::manager, QStringLiteral("Inhibit"));
        call << QLatin1String(lock->what) << QStringLiteral("Quorvelle") << name << QLatin1String(lock->mode);
        ask(id, m_system, call, [](Held& held, QDBusPendingCallWatcher* watcher) {
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
            if (!reply.isValid()) {
                qCWarning(lcPlatform).noquote() << "power assertion refused:" << reply.error().message();
                // logind's answer says more than the desktop's.
                held.failure = serviceMissing(reply.error()) ? noService : refused;
                return;
            }
            // The reply's descriptor closes with it; keep a duplicate of our own that no child inherits.
            const int fd = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
            if (fd < 0) {
                held.failure = errno;
                return;
            }
            held.fd = fd;
            held.granted = true;
        });
    }
    if (screenSaver && m_session.isConnected()) {
        QDBusMessage call = desktopCall(screensaver::service, screensaver::path, screensaver::interface, QStringLiteral("Inhibit"));
        call << QStringLiteral("Quorvelle") << name;
        ask(id, m_session, call, [](Held& held, QDBusPendingCallWatcher* watcher) {
            const QDBusPendingReply<uint> reply = *watcher;
            if (!reply.isValid()) {
                if (held.failure == noService && !serviceMissing(reply.error()))
                    held.failure = refused;
                return;
            }
            held.cookie = reply.value();
            held.granted = true;
        });
    }
    if (flags && m_session.isConnected()) {
        QDBusMessage call = desktopCall(kPortal, kPortalPath, kPortalInhibit, QStringLiteral("Inhibit"));
        call << QString() << *flags << QVariantMap{{QStringLiteral("reason"), name}};
        ask(id, m_session, call, [](Held& held, QDBusPendingCallWatcher* watcher) {
            const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            if (!reply.isValid())
                return; // most desktops run no portal; the other parts decide
            held.portalRequest = reply.value().path();
            held.granted = true;
        });
    }
    return id;
}

void LinuxPowerInhibit::ask(AssertionID id, const QDBusConnection& bus, const QDBusMessage& call,
                            std::function<void(Held&, QDBusPendingCallWatcher*)> take) {
    ++m_held[id].pending;
    callWithoutBlocking(
        bus, call, this,
        [this, id, take = std::move(take)](QDBusPendingCallWatcher* watcher) {
            const auto it = m_held.find(id);
            if (it == m_held.end()) {
                // Released while the desktop was asked: give back what it granted meanwhile (a
                // descriptor closes with the reply).
                Held late;
                take(late, watcher);
                close(m_session, late);
                return;
            }
            take(it.value(), watcher);
            if (--it.value().pending == 0)
                settle(id, it.value().granted, it.value().failure);
        },
        5000);
}

void LinuxPowerInhibit::settle(AssertionID id, bool granted, int failure) {
    if (!granted) {
        m_held.remove(id);
        Q_EMIT creationFinished(id, failure == 0 ? noService : failure);
        return;
    }
    Q_EMIT creationFinished(id, 0);
}

void LinuxPowerInhibit::close(const QDBusConnection& session, Held& held) {
    if (held.fd >= 0)
        ::close(held.fd);
    held.fd = -1;
    if (held.cookie)
        session.call(unInhibit(*held.cookie), QDBus::NoBlock);
    held.cookie.reset();
    if (!held.portalRequest.isEmpty())
        session.call(closeRequest(held.portalRequest), QDBus::NoBlock);
    held.portalRequest.clear();
}

void LinuxPowerInhibit::release(AssertionID id) {
    auto it = m_held.find(id);
    if (it == m_held.end())
        return;
    close(m_session, it.value());
    m_held.erase(it);
}

} // namespace platform
