#include "hub/HubModule.h"

#include "hub/HubViews.h"
#include "settings/SettingsContentRegistry.h"

void HubModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerPage(SettingsPage::features, HubViews::url(QStringLiteral("FeatureHubPage")));
}
