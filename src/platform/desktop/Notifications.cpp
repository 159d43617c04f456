#include "platform/desktop/Notifications.h"

#include "platform/core/Log.h"

#include <QtCore/QCoreApplication>

namespace platform {

void Notifications::getNotificationSettings(SettingsHandler handler) {
    QMetaObject::invokeMethod(
        this, [this, handler = std::move(handler)] { readSettings(handler); }, Qt::QueuedConnection);
}

void Notifications::requestAuthorization(AuthorizationOptions options, AuthorizationHandler handler) {
    QMetaObject::invokeMethod(
        this, [this, options, handler = std::move(handler)] { askAuthorization(options, handler); },
        Qt::QueuedConnection);
}

void Notifications::add(Request request, CompletionHandler handler) {
    if (!handler)
        handler = [](std::optional<QString>) {};
    QMetaObject::invokeMethod(
        this, [this, request = std::move(request), handler = std::move(handler)] { deliver(request, handler); },
        Qt::QueuedConnection);
}

void Notifications::setNotificationCategories(QList<Category> categories) {
    // Queued like every other call, so that a post made after it sees the new categories.
    QMetaObject::invokeMethod(
        this, [this, categories = std::move(categories)] { m_categories = categories; }, Qt::QueuedConnection);
}

QList<Notifications::Action> Notifications::actionsOfCategory(const QString& identifier) const {
    if (identifier.isEmpty())
        return {};
    for (const Category& category : m_categories) {
        if (category.identifier == identifier)
            return category.actions;
    }
    return {};
}

} // namespace platform
