#pragma once

#include "core/features/AppModule.h"

// App management in the application: the catalogue asks whether app updates are checked on a schedule.
class AppsModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
    // What the module tells the feature catalogue; also for tests.
    static void provideFeatureRules();
};
