#include "hub/HubModule.h"

#include "app/look/ViewEngine.h"
#include "app/services/WindowViews.h"
#include "hub/HubViews.h"
#include "settings/SettingsContentRegistry.h"

void HubModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerPage(SettingsPage::features, HubViews::url(QStringLiteral("FeatureHubPage")));
    WindowView onboarding;
    onboarding.make = [](const WindowViewRequest& request) {
        return HubViews::makeOnboardingView(ViewEngine::shared(),
                                            onboardingModeFromRaw(request.variant).value_or(OnboardingMode::full),
                                            request.done);
    };
    WindowViews::shared().provide(WindowID::onboarding, std::move(onboarding));
}
