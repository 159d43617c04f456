#pragma once

#include "monitor/SystemMonitorPanelNeeds.h"
#include "panel/MenuPanelContent.h"

// What the menu panel's page needs sampled.
namespace MenuPanelMonitorNeeds {

// A metric's detail page: its own readings; the battery page, on a machine with a battery of its
// own, the power reading and the battery's temperature too.
SystemMonitorPanelNeeds forDetail(MetricDetailKind kind, bool hasInternalBattery);
// The metric's page when one is open, else the system, network, disk or power section's own flag;
// other sections need nothing.
SystemMonitorPanelNeeds forPage(const MenuPanelPage& page, bool hasInternalBattery);

} // namespace MenuPanelMonitorNeeds
