#include "platform/desktop/Notifications.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/desktop/LinuxNotifications.h"
#include "platform/desktop/SimNotifications.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtDBus/QDBusConnection>

namespace platform {

namespace {
QMutex g_mutex;
QPointer<Notifications> g_override;
QPointer<Notifications> g_made;

bool simulated() {
    return qEnvironmentVariable("QUORVELLE_PLATFORM").compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0;
}

Notifications* make() {
    Notifications* made = nullptr;
    if (simulated()) {
        made = new SimNotifications;
        qCInfo(lcPlatform) << "notifications are simulated";
    } else {
        made = new LinuxNotifications(QDBusConnection::sessionBus(), QCoreApplication::applicationName(),
                                      Bundle::main().bundleIdentifier());
    }
    // Answers arrive on the main thread, whichever thread asked first.
    if (auto* app = QCoreApplication::instance()) {
        made->moveToThread(app->thread());
        made->setParent(app);
    }
    return made;
}
} // namespace

Notifications& Notifications::current() {
    QMutexLocker lock(&g_mutex);
    if (g_override)
        return *g_override;
    if (!g_made)
        g_made = make();
    return *g_made;
}

void Notifications::setCurrent(Notifications* notifications) {
    QMutexLocker lock(&g_mutex);
    g_override = notifications;
}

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
