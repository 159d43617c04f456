#include "windows/WindowsModule.h"

#include "core/features/AppLifecycle.h"
#include "core/features/FeatureAreaRules.h"
#include "windows/WindowEdgeSnapZone.h"
#include "windows/WindowUseTracker.h"

void WindowsModule::attach(AppLifecycle& lifecycle) {
    provideFeatureRules();
    lifecycle.at(LaunchStep::startFeatures, [] { WindowUseTracker::shared().syncWithFeatures(); });
}

void WindowsModule::provideFeatureRules() {
    FeatureAreaRules::shared().anyEdgeSnapZoneEnabled = [](const std::optional<QString>& disabled) {
        return !WindowEdgeSnapZoneSupport::enabledZones(disabled).isEmpty();
    };
}
