#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

// The user's temperature scale. Readings are always kept in degrees Celsius.
enum class TemperatureUnit {
    celsius,
    fahrenheit,
};

inline constexpr std::array<TemperatureUnit, 2> allTemperatureUnits = {TemperatureUnit::celsius,
                                                                       TemperatureUnit::fahrenheit};

QString rawValue(TemperatureUnit unit);
std::optional<TemperatureUnit> temperatureUnitFromRaw(const QString& raw);
// The stored choice; Celsius when the setting is missing or holds anything else.
TemperatureUnit currentTemperatureUnit(const platform::UserDefaults& defaults);
