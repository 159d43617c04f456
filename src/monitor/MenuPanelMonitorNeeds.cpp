#include "monitor/MenuPanelMonitorNeeds.h"

namespace MenuPanelMonitorNeeds {

SystemMonitorPanelNeeds forDetail(MetricDetailKind kind, bool hasInternalBattery) {
    SystemMonitorPanelNeeds needs;
    switch (kind) {
    case MetricDetailKind::cpu:
        needs.cpu = needs.cpuTemperature = true;
        break;
    case MetricDetailKind::gpu:
        needs.gpu = needs.gpuTemperature = true;
        break;
    case MetricDetailKind::memory:
        needs.memory = true;
        break;
    case MetricDetailKind::network:
        needs.network = true;
        break;
    case MetricDetailKind::disk:
        needs.disk = true;
        break;
    case MetricDetailKind::battery:
        needs.peripheralBattery = true;
        needs.power = needs.battery = needs.batteryTemperature = hasInternalBattery;
        break;
    case MetricDetailKind::power:
        needs.power = true;
        break;
    case MetricDetailKind::fan:
        needs.fanSpeed = true;
        break;
    case MetricDetailKind::connectedDevices:
        needs.connectedDevices = true;
        break;
    }
    return needs;
}

SystemMonitorPanelNeeds forPage(const MenuPanelPage& page, bool hasInternalBattery) {
    if (page.metric)
        return forDetail(*page.metric, hasInternalBattery);
    SystemMonitorPanelNeeds needs;
    switch (page.section) {
    case PanelSectionID::system:
        needs.system = true;
        break;
    case PanelSectionID::network:
        needs.network = true;
        break;
    case PanelSectionID::disk:
        needs.disk = true;
        break;
    case PanelSectionID::power:
        needs.power = true;
        break;
    default:
        break;
    }
    return needs;
}

} // namespace MenuPanelMonitorNeeds
