#include "hub/HubModule.h"

#include "app/look/ViewEngine.h"
#include "hub/HubViews.h"
#include "settings/SettingsContentRegistry.h"

void HubModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerPage(SettingsPage::features, HubViews::url(QStringLiteral("FeatureHubPage")));
}

QQuickItem* HubModule::makeOnboardingView(OnboardingMode mode, std::function<void()> onFinish) {
    return HubViews::makeOnboardingView(ViewEngine::shared(), mode, std::move(onFinish));
}
