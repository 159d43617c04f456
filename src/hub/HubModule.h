#pragma once

#include "core/features/AppModule.h"

// The feature hub in the application: it fills the settings window's features page and the
// onboarding window.
class HubModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
