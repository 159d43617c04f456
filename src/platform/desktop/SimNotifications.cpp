#include "platform/desktop/SimNotifications.h"

namespace platform {

void SimNotifications::setAuthorizationAnswer(bool grant, std::optional<QString> error) {
    m_grant = grant;
    m_authorizationError = std::move(error);
}

bool SimNotifications::respond(const QString& requestIdentifier, const QString& actionIdentifier) {
    for (const Delivered& d : std::as_const(m_delivered)) {
        if (d.request.identifier == requestIdentifier) {
            Q_EMIT didReceive(Response{actionIdentifier, d.request});
            return true;
        }
    }
    return false;
}

void SimNotifications::readSettings(SettingsHandler handler) { handler(Settings{m_status}); }

void SimNotifications::askAuthorization(AuthorizationOptions options, AuthorizationHandler handler) {
    m_requests.append(options);
    if (m_authorizationError) {
        handler(false, m_authorizationError);
        return;
    }
    // The user is asked once; later requests answer with the decision taken then.
    if (m_status == AuthorizationStatus::NotDetermined)
        m_status = m_grant ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    handler(m_status == AuthorizationStatus::Authorized || m_status == AuthorizationStatus::Provisional ||
                m_status == AuthorizationStatus::Ephemeral,
            std::nullopt);
}

void SimNotifications::deliver(const Request& request, CompletionHandler handler) {
    if (m_deliveryError) {
        handler(m_deliveryError);
        return;
    }
    m_delivered.append(Delivered{request, actionsOfCategory(request.content.categoryIdentifier)});
    handler(std::nullopt);
}

} // namespace platform
