#include "platform/session/LinuxSessionActivity.h"

#include "platform/core/Log.h"
#include "platform/session/Logind.h"
#include "platform/session/SessionActivitySupport.h"
#include "platform/session/SystemBus.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusServiceWatcher>
#include <QtDBus/QDBusVariant>
#include <unistd.h>

namespace platform {

namespace {
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

LinuxSessionActivity::LinuxSessionActivity(QDBusConnection bus, QObject* parent)
    : SessionActivity(parent), m_bus(std::move(bus)),
      m_watcher(new QDBusServiceWatcher(logind::service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                forget();
                if (!newOwner.isEmpty())
                    findSession();
            });
    if (!m_bus.isConnected()) {
        qCInfo(lcPlatform) << "session state unknown: no system bus";
        return;
    }
    m_bus.connect(logind::service, logind::managerPath, logind::manager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    findSession();
}

LinuxSessionActivity::~LinuxSessionActivity() { unfollow(); }

void LinuxSessionActivity::findSession() {
    ++m_generation;
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::managerPath, logind::manager, QStringLiteral("GetSessionByPID"));
    call << static_cast<quint32>(::getpid());
    ask(call, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isValid())
            follow(reply.value().path());
        else if (reply.error().type() == QDBusError::ServiceUnknown)
            qCInfo(lcPlatform) << "session state unknown: logind is not running";
        else
            findSessionById(); // started outside a session, as by the user's service manager
    });
}

void LinuxSessionActivity::ask(const QDBusMessage& call, std::function<void(QDBusPendingCallWatcher*)> onReply) {
    // Answers that arrive after logind came and went belong to an earlier search: dropped.
    const quint64 generation = m_generation;
    callWithoutBlocking(m_bus, call, this, [this, generation, onReply = std::move(onReply)](QDBusPendingCallWatcher* w) {
        if (generation == m_generation)
            onReply(w);
    });
}

void LinuxSessionActivity::findSessionById() {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) {
        findDisplaySession();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::managerPath, logind::manager, QStringLiteral("GetSession"));
    call << id;
    ask(call, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isValid())
            follow(reply.value().path());
        else
            findDisplaySession();
    });
}

void LinuxSessionActivity::findDisplaySession() {
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, logind::ownUserPath, kProperties, QStringLiteral("Get"));
    call << logind::user << QStringLiteral("Display");
    ask(call, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        QString path;
        const QVariant display = reply.isValid() ? reply.value().variant() : QVariant();
        if (display.canConvert<QDBusArgument>() &&
            display.value<QDBusArgument>().currentSignature() == QLatin1String("(so)")) {
            // Display is a (session id, object path) pair; the path "/" means the user has none.
            const QDBusArgument argument = display.value<QDBusArgument>();
            QString id;
            QDBusObjectPath object;
            argument.beginStructure();
            argument >> id >> object;
            argument.endStructure();
            path = object.path();
        }
        if (path.isEmpty() || path == QLatin1String("/")) {
            qCInfo(lcPlatform) << "session state unknown: this process belongs to no login session";
            return;
        }
        follow(path);
    });
}

void LinuxSessionActivity::follow(const QString& path) {
    unfollow();
    m_sessionPath = path;
    m_bus.connect(logind::service, path, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    readProperties();
}

void LinuxSessionActivity::readProperties() {
    QDBusMessage call = QDBusMessage::createMethodCall(logind::service, m_sessionPath, kProperties, QStringLiteral("GetAll"));
    call << logind::session;
    ask(call, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<QVariantMap> reply = *w;
        if (!reply.isValid()) {
            qCInfo(lcPlatform).noquote() << "session state unknown:" << reply.error().message();
            update(std::nullopt);
            return;
        }
        // Sessions of logind versions before LockedHint count as unlocked.
        const QVariantMap values = reply.value();
        update(State{SessionActivitySupport::isOnConsole(values), SessionActivitySupport::isScreenLocked(values)});
    });
}

void LinuxSessionActivity::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                    const QStringList& invalidated) {
    if (interface != logind::session)
        return;
    const QString active = QStringLiteral("Active");
    const QString locked = QStringLiteral("LockedHint");
    const auto current = state();
    if (!current || invalidated.contains(active) || invalidated.contains(locked)) {
        readProperties();
        return;
    }
    State next = *current;
    if (changed.contains(active))
        next.active = SessionActivitySupport::isOnConsole(QVariantMap{{active, changed.value(active)}});
    if (changed.contains(locked))
        next.locked = SessionActivitySupport::isScreenLocked(QVariantMap{{locked, changed.value(locked)}});
    update(next);
}

void LinuxSessionActivity::prepareForSleep(bool start) {
    if (start)
        Q_EMIT willSleep();
    else
        Q_EMIT didWake();
}

void LinuxSessionActivity::unfollow() {
    if (!m_sessionPath.isEmpty())
        m_bus.disconnect(logind::service, m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                         SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    m_sessionPath.clear();
}

void LinuxSessionActivity::forget() {
    ++m_generation;
    unfollow();
    update(std::nullopt);
}

} // namespace platform
