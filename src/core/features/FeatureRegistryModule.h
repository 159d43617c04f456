#pragma once

#include "core/features/AppModule.h"

// The feature registry in the application: the first-run installed set early in the start-up, and
// the start of every installed feature's services once the recovery steps are done.
class FeatureRegistryModule final : public AppModule {
public:
    void attach(AppLifecycle& lifecycle) override;
};
