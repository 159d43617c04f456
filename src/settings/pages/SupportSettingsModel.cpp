#include "settings/pages/SupportSettingsModel.h"

#include "app/services/AppInfo.h"
#include "core/localization/L10n.h"

#include <QtGui/QDesktopServices>

namespace {

SupportSettingsModel::Services sharedServices() {
    return {L10n::shared(),
            {AppInfo::coffeeURL(), AppInfo::repositoryURL(), AppInfo::discordURL(), AppInfo::socialURL()},
            [](const QUrl& url) { QDesktopServices::openUrl(url); }};
}

} // namespace

SupportSettingsModel::SupportSettingsModel(QObject* parent) : SupportSettingsModel(sharedServices(), parent) {}

SupportSettingsModel::SupportSettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    connect(&m_services.l10n, &L10n::languageChanged, this, &SupportSettingsModel::textsChanged);
}

QString SupportSettingsModel::heading() const { return m_services.l10n.s().donateHeading; }
QString SupportSettingsModel::message() const { return m_services.l10n.s().donateMessage; }
QString SupportSettingsModel::donateTitle() const { return m_services.l10n.s().donateButton; }
QString SupportSettingsModel::starMessage() const { return m_services.l10n.s().supportIntroStarMessage; }
QString SupportSettingsModel::starTitle() const { return m_services.l10n.s().supportIntroStarButton; }
QString SupportSettingsModel::communityTitle() const { return m_services.l10n.s().discordIntroTitle; }
QString SupportSettingsModel::communityMessage() const { return m_services.l10n.s().discordIntroMessage; }
QString SupportSettingsModel::discordTitle() const { return m_services.l10n.s().discordIntroJoinButton; }
QString SupportSettingsModel::followTitle() const { return m_services.l10n.s().communityIntroFollowButton; }
QString SupportSettingsModel::thanks() const { return m_services.l10n.s().donateThanks; }

void SupportSettingsModel::open(const QUrl& url) {
    if (!url.isEmpty() && m_services.openURL)
        m_services.openURL(url);
}
