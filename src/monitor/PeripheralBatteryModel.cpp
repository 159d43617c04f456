#include "monitor/PeripheralBatteryModel.h"

QString rawValue(PeripheralBatteryKind kind) {
    switch (kind) {
    case PeripheralBatteryKind::keyboard:
        return QStringLiteral("keyboard");
    case PeripheralBatteryKind::mouse:
        return QStringLiteral("mouse");
    case PeripheralBatteryKind::trackpad:
        return QStringLiteral("trackpad");
    case PeripheralBatteryKind::audio:
        return QStringLiteral("audio");
    case PeripheralBatteryKind::device:
        break;
    }
    return QStringLiteral("device");
}
