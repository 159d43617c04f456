#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>

namespace platform {

// The desktop's notification centre: whether the application may post, asking for that, posting
// notifications with action buttons, and the user's answers to them.
//
// Every operation may be called from any thread; its answer arrives later, on the thread this
// object lives on (the main thread for the instance the Platform makes).
//
// Authorization on Linux: the desktop has no per-application permission to ask for. A reachable
// notification server (org.freedesktop.Notifications on the session bus) means Authorized; no
// session bus or no server means Denied, since nothing the application does can make a
// notification appear then. NotDetermined, Provisional and Ephemeral never come from Linux; the
// simulation can report them.
class Notifications : public QObject {
    Q_OBJECT
public:
    // The numbers are the ones logs show.
    enum class AuthorizationStatus { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };
    Q_ENUM(AuthorizationStatus)

    enum AuthorizationOption { Sound = 0x2, Alert = 0x4 };
    Q_DECLARE_FLAGS(AuthorizationOptions, AuthorizationOption)

    // Foreground: the application comes forward when the action is chosen. Linux servers have no
    // such switch; the application acts on the response itself.
    enum ActionOption { Foreground = 0x4 };
    Q_DECLARE_FLAGS(ActionOptions, ActionOption)

    struct Action {
        QString identifier;
        QString title;
        ActionOptions options;
    };
    // The buttons every notification of one category shows.
    struct Category {
        QString identifier;
        QList<Action> actions;
    };
    struct Content {
        QString title;
        QString body;
        QString categoryIdentifier; // empty: no category, no buttons
        QVariantMap userInfo;       // kept by the application, never sent to the server
    };
    struct Request {
        QString identifier;
        Content content;
    };
    // The user's answer: an action button, the notification itself (defaultActionIdentifier) or
    // closing it (dismissActionIdentifier).
    struct Response {
        QString actionIdentifier;
        Request request;
    };
    struct Settings {
        AuthorizationStatus authorizationStatus = AuthorizationStatus::NotDetermined;
    };

    static inline const QString defaultActionIdentifier = QStringLiteral("default");
    static inline const QString dismissActionIdentifier = QStringLiteral("dismiss");

    using SettingsHandler = std::function<void(Settings)>;
    // Whether posting is allowed now, and the error of a request that could not be asked.
    using AuthorizationHandler = std::function<void(bool granted, std::optional<QString> error)>;
    // The error of a delivery that failed.
    using CompletionHandler = std::function<void(std::optional<QString> error)>;

    using QObject::QObject;


    void getNotificationSettings(SettingsHandler handler);
    void requestAuthorization(AuthorizationOptions options, AuthorizationHandler handler);
    // Shows the request now.
    void add(Request request, CompletionHandler handler = {});
    // Replaces every category set before.
    void setNotificationCategories(QList<Category> categories);

Q_SIGNALS:
    void didReceive(const platform::Notifications::Response& response);

protected:
    // Called on this object's thread. Each calls its handler exactly once, now or later.
    virtual void readSettings(SettingsHandler handler) = 0;
    virtual void askAuthorization(AuthorizationOptions options, AuthorizationHandler handler) = 0;
    virtual void deliver(const Request& request, CompletionHandler handler) = 0;

    // The actions of a category set earlier; none for an unknown or empty identifier.
    QList<Action> actionsOfCategory(const QString& identifier) const;

private:
    QList<Category> m_categories;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::Notifications::AuthorizationOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(platform::Notifications::ActionOptions)
