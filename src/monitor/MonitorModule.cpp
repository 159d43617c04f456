#include "monitor/MonitorModule.h"

#include "core/features/AppFeature.h"
#include "core/features/FeatureServices.h"
#include "core/features/AppLifecycle.h"
#include "core/apps/ResponsibleProcess.h"
#include "monitor/DiskProtectionService.h"
#include "monitor/MaxCapacityProbe.h"
#include "monitor/MenuPanelMonitorNeeds.h"
#include "monitor/MonitorAlertService.h"
#include "monitor/PowerSampler.h"
#include "monitor/ProcessUsageService.h"
#include "monitor/SystemMonitor.h"
#include "panel/MenuPanelContent.h"
#include "platform/Platform.h"

namespace {
// The popover's opening animation runs this long; the GPU is not read meanwhile.
constexpr double popoverOpeningSeconds = 0.9;
} // namespace

void MonitorModule::attach(AppLifecycle& lifecycle) {
    // A health figure is ready before the first power sample.
    lifecycle.at(LaunchStep::probeBatteryCapacity, [] {
        if (isAvailable(AppFeature::monitorPower, platform::Platform::shared().userDefaults()) &&
            PowerSampler::hasInternalBattery())
            MaxCapacityProbe::shared().refreshIfStale();
    });
    // The disk service is followed from the start, so that the drives' health is known when the
    // disks are first sampled.
    lifecycle.at(LaunchStep::startFeatures, [] {
        if (isAvailable(AppFeature::monitorDisk, platform::Platform::shared().userDefaults()))
            DiskProtectionService::shared();
    });

    for (const AppFeature feature :
         {AppFeature::monitorCPU, AppFeature::monitorGPU, AppFeature::monitorMemory, AppFeature::monitorNetwork,
          AppFeature::monitorDisk, AppFeature::monitorPower, AppFeature::connectedDevices})
        FeatureServices::shared().bind(feature, [] {
            SystemMonitor::shared().planDidChange();
            MonitorAlertService::shared().syncWithPreferences();
        });

    lifecycle.at(ShutdownStep::stopNetworkMonitoring, [] { ProcessUsageService::shared().stopNetworkMonitoring(true); });

    MenuPanelContent::shared().observe({
        [](const std::optional<MenuPanelPage>& page) {
            SystemMonitor::shared().setMenuPanelNeeds(
                page ? MenuPanelMonitorNeeds::forPage(*page, PowerSampler::hasInternalBattery())
                     : SystemMonitorPanelNeeds::none());
            if (!page) {
                // The popover has closed: the app lists are not shown until it opens again.
                ProcessUsageService::shared().stopNetworkMonitoring(false);
                ProcessUsageService::shared().clearCachedRows();
                ResponsibleProcess::shared().clearIconCache();
            }
        },
        [] { SystemMonitor::shared().suppressGPUReadsForTransientUI(popoverOpeningSeconds); },
    });
}
