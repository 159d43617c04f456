#include "core/features/FeatureRegistryModule.h"

#include "core/features/AppLifecycle.h"
#include "core/features/FeaturePreset.h"
#include "core/features/FeatureRuntime.h"
#include "platform/Platform.h"

void FeatureRegistryModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::prepareFirstRunAvailability, [] {
        FeaturePresetSupport::prepareFirstRunAvailability(platform::Platform::shared().userDefaults());
    });
    lifecycle.at(LaunchStep::startFeatures, [] { FeatureRuntime::shared().syncAtLaunch(); });
}
