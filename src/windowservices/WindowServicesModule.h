#pragma once

#include "core/features/AppModule.h"

// The window tools in the application: the catalogue asks whether edge snapping has a zone on.
class WindowServicesModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
    // What the module tells the feature catalogue; also for tests.
    static void provideFeatureRules();
};
