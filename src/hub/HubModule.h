#pragma once

#include "core/features/AppModule.h"

// The feature hub in the application: it fills the settings window's features page. The shell
// binds the onboarding wizard's view (HubViews) to its onboarding window itself.
class HubModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
