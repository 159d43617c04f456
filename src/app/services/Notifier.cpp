#include "app/services/Notifier.h"

#include "platform/Platform.h"
#include "platform/core/Log.h"

#include <QtCore/QRegularExpression>

namespace Notifier {

namespace {
using platform::Notifications;

const QString organizerCategoryIdentifier = QStringLiteral("com.quorvelle.notification.whatsapp-organizer");
const QString organizerTransactionKey = QStringLiteral("com.quorvelle.notification.whatsapp-organizer.transaction");

void post(const QString& title, const QString& body, const std::optional<QString>& categoryIdentifier,
          const QVariantMap& userInfo) {
    Notifications& center = platform::Platform::shared().notifications();
    center.getNotificationSettings([&center, title, body, categoryIdentifier,
                                    userInfo](Notifications::Settings settings) {
        const auto status = settings.authorizationStatus;
        if (status != Notifications::AuthorizationStatus::Authorized &&
            status != Notifications::AuthorizationStatus::Provisional) {
            qCInfo(lcNotifications, "notification dropped: authorization status %ld", static_cast<long>(status));
            return;
        }
        Notifications::Request request;
        request.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        request.content.title = title;
        request.content.body = body;
        request.content.categoryIdentifier = categoryIdentifier.value_or(QString());
        request.content.userInfo = userInfo;
        center.add(request, [](std::optional<QString> error) {
            if (error)
                qCWarning(lcNotifications, "notification delivery failed: %s", qUtf8Printable(*error));
        });
    });
}

// A UUID in its text form, eight-four-four-four-twelve hexadecimal digits, either case.
std::optional<QUuid> parseUUID(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QUuid::fromString(text);
}
} // namespace

void requestPermission() {
    platform::Platform::shared().notifications().requestAuthorization(
        Notifications::Alert | Notifications::Sound, [](bool granted, std::optional<QString> error) {
            if (error)
                qCWarning(lcNotifications, "notification authorization failed: %s", qUtf8Printable(*error));
            else if (!granted)
                qCInfo(lcNotifications, "notification authorization not granted");
        });
}

void post(const QString& title, const QString& body) { post(title, body, std::nullopt, {}); }

void postWhatsAppOrganization(const QString& title, const QString& body, const QString& undoTitle,
                              const QUuid& transactionID) {
    const Notifications::Action undo{whatsAppOrganizerUndoActionIdentifier, undoTitle, Notifications::Foreground};
    platform::Platform::shared().notifications().setNotificationCategories({Notifications::Category{organizerCategoryIdentifier, {undo}}});
    const QVariantMap userInfo{
        {organizerTransactionKey, transactionID.toString(QUuid::WithoutBraces).toUpper()},
    };
    post(title, body, organizerCategoryIdentifier, userInfo);
}

std::optional<QUuid> whatsAppOrganizerTransactionID(const platform::Notifications::Response& response) {
    if (response.actionIdentifier != whatsAppOrganizerUndoActionIdentifier)
        return std::nullopt;
    const QVariant value = response.request.content.userInfo.value(organizerTransactionKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return parseUUID(value.toString());
}

} // namespace Notifier
