#pragma once

#include "core/features/AppModule.h"

// The mouse and keyboard tools in the application: the catalogue shows the super key with the
// symbol of its chosen source.
class InputModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
    // What the module tells the feature catalogue; also for tests.
    static void provideFeatureRules();
};
