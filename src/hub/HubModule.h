#pragma once

#include "core/features/AppModule.h"
#include "hub/OnboardingMode.h"

#include <functional>

class QQuickItem;

// The feature hub and the onboarding wizard in the application: the hub fills the settings
// window's features page, and the wizard is the content of the shell's onboarding window.
class HubModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;

    // The onboarding window's content in the application's view engine.
    static QQuickItem* makeOnboardingView(OnboardingMode mode, std::function<void()> onFinish);
};
