#include "app/startup/SettingsSaveNotice.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/desktop/Notifications.h"
#include "platform/settings/UserDefaults.h"

SettingsSaveNotice::SettingsSaveNotice(platform::UserDefaults& defaults, platform::Notifications& notifications,
                                       QObject* parent)
    : QObject(parent), m_notifications(notifications) {
    connect(&defaults, &platform::UserDefaults::saveFailed, this, &SettingsSaveNotice::post);
    if (const auto folder = defaults.saveFailureFolder())
        post(*folder);
}

void SettingsSaveNotice::post(const QString& folder) {
    if (std::exchange(m_posted, true))
        return;
    const SettingsStoreStrings& texts = FeatureStrings::settingsStore(L10n::shared().language());
    platform::Notifications::Request request;
    request.identifier = requestIdentifier;
    request.content.title = texts.saveFailedTitle;
    request.content.body = TextFormat::fill(texts.saveFailedBody, {folder});
    m_notifications.add(request, [](std::optional<QString> error) {
        if (error)
            qCWarning(lcNotifications, "notice of unsaved settings not delivered: %s", qUtf8Printable(*error));
    });
}
