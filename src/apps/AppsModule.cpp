#include "apps/AppsModule.h"

#include "apps/AppUpdatesSupport.h"
#include "core/features/FeatureAreaRules.h"

void AppsModule::attach(AppLifecycle&) { provideFeatureRules(); }

void AppsModule::provideFeatureRules() {
    FeatureAreaRules::shared().appUpdatesCheckAutomatically = [](const std::optional<QString>& stored) {
        return AppUpdatesSupport::sanitized(stored) != AppUpdatesSupport::CheckFrequency::off;
    };
}
