#include "core/localization/MonitorAlertFeatureStrings.h"

QString MonitorAlertFeatureStrings::cooldownTitle(int minutes) const {
    switch (minutes) {
    case 2: return cooldown2;
    case 5: return cooldown5;
    case 15: return cooldown15;
    case 30: return cooldown30;
    case 60: return cooldown60;
    default: return {};
    }
}
