#include "windowservices/WindowServicesModule.h"

#include "core/features/AppLifecycle.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureAreaRules.h"
#include "windowservices/WindowEdgeSnapZone.h"
#include "windowservices/WindowUseTracker.h"

void WindowServicesModule::attach(AppLifecycle& lifecycle) {
    provideFeatureRules();
    lifecycle.at(LaunchStep::startFeatures, [] { WindowUseTracker::shared().syncWithFeatures(); });
}

void WindowServicesModule::provideFeatureRules() {
    // Edge snapping is on while at least one zone is.
    FeatureRules rules;
    rules.partEnabled = [](const std::optional<QString>& disabled) {
        return !WindowEdgeSnapZoneSupport::enabledZones(disabled).isEmpty();
    };
    FeatureAreaRules::shared().provide(AppFeature::windowLayout, std::move(rules));
}
