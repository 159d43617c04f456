#include "windows/WindowsModule.h"

#include "app/services/ActivationHandoff.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureAreaRules.h"
#include "platform/Platform.h"
#include "windows/WindowEdgeSnapZone.h"
#include "windows/WindowUseTracker.h"

void WindowsModule::attach(AppLifecycle& lifecycle) {
    provideFeatureRules();
    lifecycle.at(LaunchStep::startFeatures, [] {
        WindowUseTracker& tracker = WindowUseTracker::shared();
        // The application's own activation while it hands the focus on is no use of a window.
        tracker.setHandOffProbe([] { return ActivationHandoff::isHandingOff(platform::Platform::shared().clock()); });
        tracker.syncWithFeatures();
    });
}

void WindowsModule::provideFeatureRules() {
    FeatureAreaRules::shared().anyEdgeSnapZoneEnabled = [](const std::optional<QString>& disabled) {
        return !WindowEdgeSnapZoneSupport::enabledZones(disabled).isEmpty();
    };
}
