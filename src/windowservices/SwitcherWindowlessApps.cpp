#include "windowservices/SwitcherWindowlessApps.h"

QString rawValue(SwitcherWindowlessApps mode) {
    switch (mode) {
    case SwitcherWindowlessApps::off:
        return QStringLiteral("off");
    case SwitcherWindowlessApps::finder:
        return QStringLiteral("finder");
    case SwitcherWindowlessApps::all:
        return QStringLiteral("all");
    }
    return {};
}

std::optional<SwitcherWindowlessApps> switcherWindowlessAppsFromRaw(const QString& raw) {
    for (SwitcherWindowlessApps mode : allSwitcherWindowlessApps) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

SwitcherWindowlessApps SwitcherWindowlessAppsSupport::mode(const std::optional<QString>& storedValue,
                                                           bool takeOverSystemShortcuts) {
    if (takeOverSystemShortcuts)
        return SwitcherWindowlessApps::all;
    if (!storedValue)
        return SwitcherWindowlessApps::finder;
    return switcherWindowlessAppsFromRaw(*storedValue).value_or(SwitcherWindowlessApps::finder);
}
