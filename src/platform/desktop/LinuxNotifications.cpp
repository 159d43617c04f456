#include "platform/desktop/LinuxNotifications.h"

#include "platform/core/Log.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

namespace platform {

namespace {
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");

// NotificationClosed reasons.
constexpr uint closedByUser = 2;

// The error names that mean "no server here", as opposed to a server that failed to answer.
bool meansNoServer(const QString& errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.Spawn.ServiceNotFound");
}
QString describe(const QDBusError& error) { return error.message().isEmpty() ? error.name() : error.message(); }
} // namespace

LinuxNotifications::LinuxNotifications(QDBusConnection bus, QString applicationName, QString desktopEntry,
                                       QObject* parent)
    : Notifications(parent), m_bus(std::move(bus)), m_applicationName(std::move(applicationName)),
      m_desktopEntry(std::move(desktopEntry)) {
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interfaceName, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interfaceName, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

LinuxNotifications::~LinuxNotifications() {
    if (!m_bus.isConnected())
        return;
    m_bus.disconnect(service, path, interfaceName, QStringLiteral("ActionInvoked"), this,
                     SLOT(onActionInvoked(uint, QString)));
    m_bus.disconnect(service, path, interfaceName, QStringLiteral("NotificationClosed"), this,
                     SLOT(onNotificationClosed(uint, uint)));
}

void LinuxNotifications::probeServer(std::function<void(std::optional<QPair<QString, QString>>)> handler) {
    if (!m_bus.isConnected()) {
        handler(QPair<QString, QString>(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                        QStringLiteral("no session bus")));
        return;
    }
    capabilities([handler = std::move(handler)](std::optional<QStringList>, std::optional<QDBusError> error) {
        if (error)
            handler(QPair<QString, QString>(error->name(), error->message()));
        else
            handler(std::nullopt);
    });
}

void LinuxNotifications::capabilities(
    std::function<void(std::optional<QStringList>, std::optional<QDBusError>)> handler) {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interfaceName, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [handler = std::move(handler)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QStringList> reply = *w;
                if (reply.isError())
                    handler(std::nullopt, reply.error());
                else
                    handler(reply.value(), std::nullopt);
            });
}

void LinuxNotifications::readSettings(SettingsHandler handler) {
    probeServer([handler = std::move(handler)](std::optional<QPair<QString, QString>> error) {
        Settings settings;
        settings.authorizationStatus = error ? AuthorizationStatus::Denied : AuthorizationStatus::Authorized;
        if (error)
            qCDebug(lcNotifications).noquote() << "no notification server:" << error->second;
        handler(settings);
    });
}

void LinuxNotifications::askAuthorization(AuthorizationOptions, AuthorizationHandler handler) {
    // Nobody is asked on Linux: a server that answers shows what we post.
    probeServer([handler = std::move(handler)](std::optional<QPair<QString, QString>> error) {
        if (!error)
            handler(true, std::nullopt);
        else if (meansNoServer(error->first))
            handler(false, std::nullopt);
        else
            handler(false, error->second);
    });
}

void LinuxNotifications::deliver(const Request& request, CompletionHandler handler) {
    if (!m_bus.isConnected()) {
        handler(QStringLiteral("no session bus"));
        return;
    }
    // Pairs of action key and label; the "default" key is a click on the notification itself
    // and shows no button.
    QStringList actions{defaultActionIdentifier, QString()};
    const QList<Action> buttons = actionsOfCategory(request.content.categoryIdentifier);
    for (const Action& action : buttons)
        actions << action.identifier << action.title;
    QVariantMap hints;
    if (!m_desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);

    // A server that reads markup in bodies would take a file name like "a<b>&c" for markup: the
    // body is escaped for such servers, so that it shows as written.
    capabilities([this, request, actions, hints, handler = std::move(handler)](std::optional<QStringList> caps,
                                                                               std::optional<QDBusError> error) {
        if (error) {
            handler(describe(*error));
            return;
        }
        const bool markup = caps->contains(QStringLiteral("body-markup"));
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interfaceName, QStringLiteral("Notify"));
        call << m_applicationName << uint(0) << QString() << request.content.title
             << (markup ? request.content.body.toHtmlEscaped() : request.content.body) << actions << hints << int(-1);
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, request, handler](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<uint> reply = *w;
                    if (reply.isError()) {
                        handler(describe(reply.error()));
                        return;
                    }
                    remember(reply.value(), request);
                    handler(std::nullopt);
                });
    });
}

void LinuxNotifications::remember(uint id, const Request& request) {
    if (m_posted.contains(id))
        m_order.removeOne(id);
    m_posted.insert(id, Posted{request, false});
    m_order.append(id);
    // Servers that keep notifications in a list may never report them closed.
    while (m_order.size() > rememberedLimit)
        m_posted.remove(m_order.takeFirst());
}

void LinuxNotifications::onActionInvoked(uint id, const QString& actionKey) {
    auto it = m_posted.find(id);
    if (it == m_posted.end())
        return; // another application's notification
    it->answered = true;
    Q_EMIT didReceive(Response{actionKey, it->request});
}

void LinuxNotifications::onNotificationClosed(uint id, uint reason) {
    auto it = m_posted.find(id);
    if (it == m_posted.end())
        return;
    const Posted posted = *it;
    m_posted.erase(it);
    m_order.removeOne(id);
    // Only the user's own dismissal is an answer; expiry and closing after an action are not.
    if (reason == closedByUser && !posted.answered)
        Q_EMIT didReceive(Response{dismissActionIdentifier, posted.request});
}

} // namespace platform
