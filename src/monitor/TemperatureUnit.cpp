#include "monitor/TemperatureUnit.h"

#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

QString rawValue(TemperatureUnit unit) {
    return unit == TemperatureUnit::fahrenheit ? QStringLiteral("fahrenheit") : QStringLiteral("celsius");
}

std::optional<TemperatureUnit> temperatureUnitFromRaw(const QString& raw) {
    for (const TemperatureUnit unit : allTemperatureUnits)
        if (rawValue(unit) == raw)
            return unit;
    return std::nullopt;
}

TemperatureUnit currentTemperatureUnit(const platform::UserDefaults& defaults) {
    return temperatureUnitFromRaw(defaults.stringValue(DefaultsKey::temperatureUnit).value_or(QString()))
        .value_or(TemperatureUnit::celsius);
}
