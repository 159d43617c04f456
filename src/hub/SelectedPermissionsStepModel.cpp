#include "hub/SelectedPermissionsStepModel.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "hub/OnboardingSupport.h"
#include "permissions/PermissionPortalSupport.h"
#include "permissions/PermissionRowModel.h"
#include "permissions/PermissionTexts.h"

SelectedPermissionsStepModel::SelectedPermissionsStepModel(const Services& services, QSet<AppFeature> features,
                                                           QObject* parent)
    : QObject(parent),
      m_l10n(services.l10n),
      m_features(std::move(features)),
      m_asked(OnboardingSupport::permissionsToAsk(m_features)) {
    for (AppPermission permission : m_asked) {
        const PermissionKind kind =
            permission == AppPermission::accessibility ? PermissionKind::accessibility : PermissionKind::screenRecording;
        m_rows.append(new PermissionRowModel(services.permissions, kind, this));
    }
    m_other = new PermissionsPortalModel(services.permissions, services.defaults, services.clock, services.portalSources,
                                         OnboardingSupport::otherPermissions(m_asked), this);
    rebuild();
    connect(&m_l10n, &L10n::languageChanged, this, &SelectedPermissionsStepModel::rebuild);
}

void SelectedPermissionsStepModel::setShowingOtherPermissions(bool showing) {
    if (showing == m_showingOther)
        return;
    m_showingOther = showing;
    Q_EMIT showingOtherPermissionsChanged();
}

void SelectedPermissionsStepModel::rebuild() {
    const AppLanguage language = m_l10n.language();
    const Strings& s = Strings::forLanguage(language);
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    const PermissionTexts texts = PermissionTexts::of(language);
    m_texts = {
        {QStringLiteral("tabPermissions"), hub.tabPermissions},
        {QStringLiteral("permissionsIntro"), hub.permissionsIntro},
        {QStringLiteral("onboardingSelectedPermissionsTitle"), hub.onboardingSelectedPermissionsTitle},
        {QStringLiteral("onboardingNoSelectedPermissions"), hub.onboardingNoSelectedPermissions},
        {QStringLiteral("onboardingOtherPermissionsTitle"), hub.onboardingOtherPermissionsTitle},
        {QStringLiteral("onboardingOtherPermissionsCaption"), hub.onboardingOtherPermissionsCaption},
        {QStringLiteral("permissionRestartNote"), s.permissionRestartNote},
    };
    const auto title = [&](AppFeature feature) { return AppFeatureTexts::hubTitle(feature, s, hub, language); };
    m_entries.clear();
    for (qsizetype i = 0; i < m_asked.size(); ++i) {
        const AppPermission permission = m_asked.at(i);
        const QString names = OnboardingSupport::featureNames(permission, m_features, title, m_l10n.locale());
        m_entries.append(QVariantMap{
            {QStringLiteral("permission"), rawValue(permission)},
            {QStringLiteral("row"), QVariant::fromValue(static_cast<QObject*>(m_rows.at(i)))},
            {QStringLiteral("explainer"), PermissionPortalSupport::explainer(permission, texts)},
            {QStringLiteral("usedBy"), TextFormat::fill(hub.usedByFormat, {names}, QLocale::c())},
            {QStringLiteral("showsDivider"), i > 0},
        });
    }
    Q_EMIT textsChanged();
}
