#include "apps/AppsModule.h"

#include "apps/AppUpdatesSupport.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureAreaRules.h"

void AppsModule::attach(AppLifecycle&) { provideFeatureRules(); }

void AppsModule::provideFeatureRules() {
    // App updates are checked on a schedule unless the frequency is off.
    FeatureRules rules;
    rules.partEnabled = [](const std::optional<QString>& stored) {
        return AppUpdatesSupport::sanitized(stored) != AppUpdatesSupport::CheckFrequency::off;
    };
    FeatureAreaRules::shared().provide(AppFeature::appUpdates, std::move(rules));
}
