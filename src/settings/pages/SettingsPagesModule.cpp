#include "settings/pages/SettingsPagesModule.h"

#include "settings/SettingsContentRegistry.h"
#include "settings/pages/SettingsPagesViews.h"

void SettingsPagesModule::attach(AppLifecycle&) {
    SettingsPagesActions::shared() = m_actions;
    SettingsContentRegistry& content = SettingsContentRegistry::shared();
    content.registerPage(SettingsPage::general, SettingsPagesViews::url(QStringLiteral("GeneralSettingsPage")));
    content.registerPage(SettingsPage::advanced, SettingsPagesViews::url(QStringLiteral("AdvancedSettingsPage")));
    content.registerPage(SettingsPage::about, SettingsPagesViews::url(QStringLiteral("AboutSettingsPage")));
    content.registerPage(SettingsPage::support, SettingsPagesViews::url(QStringLiteral("SupportSettingsPage")));
    content.registerSection(SettingsSectionAnchor::panelConfiguration,
                            SettingsPagesViews::url(QStringLiteral("MenuBarSettings")));
}
