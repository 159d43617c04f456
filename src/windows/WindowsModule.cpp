#include "windows/WindowsModule.h"

#include "core/features/FeatureAreaRules.h"
#include "windows/WindowEdgeSnapZone.h"

void WindowsModule::attach(AppLifecycle&) { provideFeatureRules(); }

void WindowsModule::provideFeatureRules() {
    FeatureAreaRules::shared().anyEdgeSnapZoneEnabled = [](const std::optional<QString>& disabled) {
        return !WindowEdgeSnapZoneSupport::enabledZones(disabled).isEmpty();
    };
}
