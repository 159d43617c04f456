#include "monitor/MonitorModule.h"

#include "core/features/AppFeature.h"
#include "core/features/FeatureServices.h"
#include "monitor/MenuPanelMonitorNeeds.h"
#include "monitor/PowerSampler.h"
#include "monitor/SystemMonitor.h"
#include "panel/MenuPanelContent.h"

namespace {
// The popover's opening animation runs this long; the GPU is not read meanwhile.
constexpr double popoverOpeningSeconds = 0.9;
} // namespace

void MonitorModule::attach(AppLifecycle&) {
    for (const AppFeature feature :
         {AppFeature::monitorCPU, AppFeature::monitorGPU, AppFeature::monitorMemory, AppFeature::monitorNetwork,
          AppFeature::monitorDisk, AppFeature::monitorPower, AppFeature::connectedDevices})
        FeatureServices::shared().bind(feature, [] { SystemMonitor::shared().planDidChange(); });

    MenuPanelContent::shared().observe({
        [](const std::optional<MenuPanelPage>& page) {
            SystemMonitor::shared().setMenuPanelNeeds(
                page ? MenuPanelMonitorNeeds::forPage(*page, PowerSampler::hasInternalBattery())
                     : SystemMonitorPanelNeeds::none());
        },
        [] { SystemMonitor::shared().suppressGPUReadsForTransientUI(popoverOpeningSeconds); },
    });
}
