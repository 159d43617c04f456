#include "monitor/SystemMonitorPanelNeeds.h"

SystemMonitorPanelNeeds SystemMonitorPanelNeeds::all() {
    SystemMonitorPanelNeeds needs;
    for (const auto flag : flags)
        needs.*flag = true;
    return needs;
}

bool SystemMonitorPanelNeeds::any() const {
    for (const auto flag : flags)
        if (this->*flag)
            return true;
    return false;
}

SystemMonitorPanelNeeds SystemMonitorPanelNeeds::merging(const SystemMonitorPanelNeeds& other) const {
    SystemMonitorPanelNeeds merged = *this;
    for (const auto flag : flags)
        merged.*flag = this->*flag || other.*flag;
    return merged;
}
