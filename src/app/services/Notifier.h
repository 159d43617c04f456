#pragma once

#include "platform/desktop/Notifications.h"

#include <QtCore/QString>
#include <QtCore/QUuid>
#include <optional>

// The one place the application posts notifications from. Each post first asks the notification
// centre whether posting is allowed and drops the notification with a log line when it is not;
// it never asks for permission by itself. Answers to notifications go to the application
// delegate, which decodes them here.
namespace Notifier {

inline const QString whatsAppOrganizerUndoActionIdentifier =
    QStringLiteral("com.quorvelle.notification.whatsapp-organizer.undo");

// Asks for permission to show alerts with sounds; the answer is only logged.
void requestPermission();

// A plain notification: no category, no buttons, no user information.
void post(const QString& title, const QString& body);

// The downloads organizer's report, with an Undo button titled `undoTitle` that carries
// `transactionID`.
void postWhatsAppOrganization(const QString& title, const QString& body, const QString& undoTitle,
                              const QUuid& transactionID);

// The transaction to undo when `response` is the Undo action of an organizer notification.
std::optional<QUuid> whatsAppOrganizerTransactionID(const platform::Notifications::Response& response);

} // namespace Notifier
