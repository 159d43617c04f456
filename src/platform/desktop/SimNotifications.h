#pragma once

#include "platform/desktop/Notifications.h"

namespace platform {

// A notification centre in memory. Starts NotDetermined, like a freshly installed application;
// a request for authorization then takes the answer the test set (granted by default) and keeps
// it. Posts are recorded with the buttons their category gave them, or fail on request.
class SimNotifications final : public Notifications {
    Q_OBJECT
public:
    struct Delivered {
        Request request;
        QList<Action> actions;
    };

    using Notifications::Notifications;

    void setAuthorizationStatus(AuthorizationStatus status) { m_status = status; }
    AuthorizationStatus authorizationStatus() const { return m_status; }
    // What the user answers when asked; an error means the request itself failed.
    void setAuthorizationAnswer(bool grant, std::optional<QString> error = std::nullopt);
    // Options of every authorization request, in order.
    QList<AuthorizationOptions> authorizationRequests() const { return m_requests; }

    // Makes every delivery fail with `error`; nullopt delivers again.
    void setDeliveryError(std::optional<QString> error) { m_deliveryError = std::move(error); }
    QList<Delivered> delivered() const { return m_delivered; }

    // The user answers the delivered request `requestIdentifier` with `actionIdentifier`; false
    // when no such request was delivered.
    bool respond(const QString& requestIdentifier, const QString& actionIdentifier);

protected:
    void readSettings(SettingsHandler handler) override;
    void askAuthorization(AuthorizationOptions options, AuthorizationHandler handler) override;
    void deliver(const Request& request, CompletionHandler handler) override;

private:
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    bool m_grant = true;
    std::optional<QString> m_authorizationError;
    QList<AuthorizationOptions> m_requests;
    std::optional<QString> m_deliveryError;
    QList<Delivered> m_delivered;
};

} // namespace platform
