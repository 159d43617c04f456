#pragma once

#include "platform/desktop/Notifications.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusError>

namespace platform {

// Notifications through the desktop's notification server (org.freedesktop.Notifications).
// Every notification carries the "default" action, so that a click on it comes back as a
// response; its category's actions become its buttons. The server only knows its own numeric
// ids: the request and its user information stay here, found again by that id when the server
// reports an action or a closing.
class LinuxNotifications final : public Notifications {
    Q_OBJECT
public:
    // `applicationName` is the name the server shows; `desktopEntry` the application's desktop
    // entry name (without ".desktop"), which servers use for its icon and settings.
    LinuxNotifications(QDBusConnection bus, QString applicationName, QString desktopEntry, QObject* parent = nullptr);
    ~LinuxNotifications() override;

    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    // How many posted notifications are remembered for their answers; the oldest go first.
    static constexpr int rememberedLimit = 256;

protected:
    void readSettings(SettingsHandler handler) override;
    void askAuthorization(AuthorizationOptions options, AuthorizationHandler handler) override;
    void deliver(const Request& request, CompletionHandler handler) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Posted {
        Request request;
        bool answered = false;
    };
    // Asks the server what it can do: it answers when it is there (started by the bus when the bus
    // can). `handler` gets the D-Bus error name and message of a failure.
    void probeServer(std::function<void(std::optional<QPair<QString, QString>> error)> handler);
    void capabilities(std::function<void(std::optional<QStringList>, std::optional<QDBusError>)> handler);
    void remember(uint id, const Request& request);

    QDBusConnection m_bus;
    QString m_applicationName;
    QString m_desktopEntry;
    QMap<uint, Posted> m_posted;
    QList<uint> m_order;
};

} // namespace platform
