#include "monitor/PowerSampler.h"

#include "monitor/BatteryTimeSupport.h"
#include "monitor/MetricFormat.h"
#include "platform/core/PowerSupplies.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <cmath>

namespace {

// The paths of the machine's own batteries, or of its adapters.
QStringList systemSupplies(const platform::SystemRoot& root, bool batteries) {
    QStringList found;
    for (const auto& supply : platform::PowerSupplies::systemSupplies(root)) {
        if (batteries ? supply.isBattery() : supply.isAdapter())
            found.append(supply.path);
    }
    return found;
}

// A decimal integer with an optional sign, as power_supply attributes are written.
std::optional<qint64> integerValue(const platform::SystemRoot& root, const QString& path) {
    const auto line = root.readLine(path);
    if (!line || line->isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = line->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

PowerSampler::PowerSampler(SMCClient* smc, platform::SystemRoot root, MaxCapacityProbe* probe)
    : m_smc(smc), m_root(std::move(root)), m_probe(probe) {}

bool PowerSampler::hasInternalBattery(const platform::SystemRoot& root) {
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker locker(&mutex);
    const auto found = known.constFind(root.root());
    if (found != known.constEnd())
        return *found;
    const bool hasBattery = !systemSupplies(root, true).isEmpty();
    known.insert(root.root(), hasBattery);
    return hasBattery;
}

PowerReading PowerSampler::sample() {
    PowerReading reading;
    std::optional<double> measuredSystem;
    if (m_smc) {
        if (!m_resolvedKeys) {
            m_systemKey = m_smc->key(QStringLiteral("PSTR"));
            m_adapterKey = m_smc->key(QStringLiteral("PDTR"));
            m_resolvedKeys = true;
        }
        const auto watts = [this](const std::optional<SMCClient::Key>& key) -> std::optional<double> {
            if (!key)
                return std::nullopt;
            const auto value = m_smc->readValue(*key);
            return value && *value > 0 && *value < 1000 ? value : std::nullopt;
        };
        measuredSystem = watts(m_systemKey);
        reading.adapterWatts = watts(m_adapterKey);
    }

    if (hasInternalBattery(m_root)) {
        if (m_batteryService.isEmpty())
            m_batteryService = systemSupplies(m_root, true).value(0);
        // A battery that went away is looked up again on the next sample.
        if (!m_batteryService.isEmpty() && !m_root.readLine(m_batteryService + QLatin1String("/type")))
            m_batteryService.clear();
    }

    if (!m_batteryService.isEmpty()) {
        const auto value = [this](const char* attribute) {
            return integerValue(m_root, m_batteryService + QLatin1Char('/') + QLatin1String(attribute));
        };
        const QString status = m_root.readLine(m_batteryService + QLatin1String("/status")).value_or(QString());
        const QStringList adapters = systemSupplies(m_root, false);

        // Without an adapter entry, only the battery's own state tells whether power comes in.
        if (adapters.isEmpty()) {
            reading.externalConnected = status == QLatin1String("Charging") || status == QLatin1String("Full") ||
                                        status == QLatin1String("Not charging");
        }
        for (const QString& adapter : adapters) {
            if (integerValue(m_root, adapter + QLatin1String("/online")).value_or(0) != 1)
                continue;
            reading.externalConnected = true;
            const auto volts = integerValue(m_root, adapter + QLatin1String("/voltage_max"));
            const auto amps = integerValue(m_root, adapter + QLatin1String("/current_max"));
            if (!reading.adapterMaxWatts && volts && amps && *volts > 0 && *amps > 0)
                reading.adapterMaxWatts = double(*volts) / 1e6 * (double(*amps) / 1e6);
        }
        reading.isCharging = status == QLatin1String("Charging");

        // Linux drivers disagree on the sign of the current; the status says which way it flows.
        const auto signedByStatus = [&status](double magnitude, double raw) {
            if (status == QLatin1String("Discharging"))
                return -magnitude;
            if (status == QLatin1String("Charging"))
                return magnitude;
            return raw;
        };
        const qint64 voltage = value("voltage_now").value_or(0);
        const auto current = value("current_now");
        const auto power = value("power_now");
        if (voltage >= 1000 && current && *current != 0) {
            const double watts = double(voltage) / 1e6 * (double(*current) / 1e6);
            reading.batteryWatts = signedByStatus(std::abs(watts), watts);
        } else if (power && *power != 0) {
            const double watts = double(*power) / 1e6;
            reading.batteryWatts = signedByStatus(std::abs(watts), watts);
        }

        std::optional<qint64> minutes;
        if (const auto seconds = value("time_to_empty_now"))
            minutes = *seconds / 60;
        else if (const auto energy = value("energy_now"); energy && power && *power != 0)
            minutes = *energy * 60 / std::abs(*power);
        else if (const auto charge = value("charge_now"); charge && current && *current != 0)
            minutes = *charge * 60 / std::abs(*current);
        reading.timeRemainingSeconds = BatteryTimeSupport::remainingSeconds(minutes, reading.externalConnected, reading.isCharging);

        // Energy (µWh) or charge (µAh), whichever the driver reports, never mixed.
        const bool energyUnits = value("energy_full").has_value() || value("energy_full_design").has_value();
        const auto now = value(energyUnits ? "energy_now" : "charge_now");
        const auto full = value(energyUnits ? "energy_full" : "charge_full");
        const auto design = value(energyUnits ? "energy_full_design" : "charge_full_design");
        // The charge left of the charge a full battery holds today; the firmware's own
        // percentage only where the driver gives no amounts.
        if (now && full && *full > 0)
            reading.chargePercent = int(std::round(double(*now) * 100 / double(*full)));
        else if (const auto capacity = value("capacity"))
            reading.chargePercent = int(*capacity);
        if (const auto cycles = value("cycle_count"); cycles && *cycles >= 0)
            reading.cycleCount = int(*cycles);
        if (design && *design >= 1 && full && *full >= 1)
            reading.healthPercent = std::min(double(*full) * 100 / double(*design), 100.0);
        if (m_probe) {
            m_probe->refreshIfStale();
            if (const auto probed = m_probe->percent())
                reading.healthPercent = double(*probed);
        }
        reading.hasBattery = true;
    }

    reading.systemWatts =
        MetricFormat::systemPowerWatts(measuredSystem, reading.batteryWatts, reading.externalConnected);
    return reading;
}
