#include "settings/pages/AboutSettingsModel.h"

#include "app/services/AppInfo.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"
#include "platform/settings/UserDefaults.h"
#include "settings/pages/SettingsPagesActions.h"

#include <QtGui/QDesktopServices>

namespace {

AboutSettingsModel::Services sharedServices() {
    return {platform::Bundle::main(),
            platform::Platform::shared().userDefaults(),
            L10n::shared(),
            AppInfo::repositoryURL(),
            [](const QUrl& url) { QDesktopServices::openUrl(url); },
            [] {
                if (SettingsPagesActions::shared().reviewIntroduction)
                    SettingsPagesActions::shared().reviewIntroduction();
            },
            [] {
                if (SettingsPagesActions::shared().reviewHighlights)
                    SettingsPagesActions::shared().reviewHighlights();
            }};
}

} // namespace

AboutSettingsModel::AboutSettingsModel(QObject* parent) : AboutSettingsModel(sharedServices(), parent) {}

AboutSettingsModel::AboutSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    connect(&m_services.l10n, &L10n::languageChanged, this, &AboutSettingsModel::textsChanged);
    connect(&m_services.defaults, &platform::UserDefaults::valuesChanged, this, [this](const QStringList& keys) {
        if (keys.contains(DefaultsKey::simulateBetaUI))
            Q_EMIT textsChanged();
    });
}

QString AboutSettingsModel::appName() const { return AppInfo::name(); }

QString AboutSettingsModel::versionText() const {
    return m_services.l10n.s().versionPrefix + QLatin1Char(' ') + AppInfo::version(m_services.bundle);
}

bool AboutSettingsModel::showsBetaBadge() const {
    return AppInfo::isBeta(m_services.bundle, m_services.defaults.boolValue(DefaultsKey::simulateBetaUI));
}

QString AboutSettingsModel::betaBadgeText() const { return m_services.l10n.s().betaBadgeLabel; }

QString AboutSettingsModel::commitText() const {
    if (!AppInfo::isDeveloperBuild(m_services.bundle))
        return {};
    return AppInfo::buildCommit(m_services.bundle).value_or(QString());
}

QString AboutSettingsModel::descriptionText() const { return m_services.l10n.s().aboutDescription; }
QString AboutSettingsModel::reviewIntroductionTitle() const { return m_services.l10n.s().reviewIntro; }
QString AboutSettingsModel::reviewHighlightsTitle() const { return m_services.l10n.s().reviewHighlights; }
QString AboutSettingsModel::repositoryTitle() const { return m_services.l10n.s().viewOnGitHub; }
QString AboutSettingsModel::copyright() const { return AppInfo::copyright(); }

void AboutSettingsModel::reviewIntroduction() {
    if (m_services.reviewIntroduction)
        m_services.reviewIntroduction();
}

void AboutSettingsModel::reviewHighlights() {
    if (m_services.reviewHighlights)
        m_services.reviewHighlights();
}

void AboutSettingsModel::openRepository() {
    if (showsRepository() && m_services.openURL)
        m_services.openURL(m_services.repositoryURL);
}
