#pragma once

#include "fan/SMCClient.h"
#include "monitor/MaxCapacityProbe.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QString>
#include <optional>

// The small battery summary shown by the system information views.
struct BatteryInfo {
    int percent = 0;
    bool isCharging = false;
    bool isOnBattery = false;

    bool operator==(const BatteryInfo&) const = default;
};

// One reading of the machine's power state. Every value that could not be read stays empty.
struct PowerReading {
    std::optional<double> systemWatts;
    std::optional<double> adapterWatts;
    std::optional<double> adapterMaxWatts;
    // Negative while the battery discharges.
    std::optional<double> batteryWatts;
    std::optional<int> chargePercent;
    // Only while running on battery.
    std::optional<double> timeRemainingSeconds;
    std::optional<double> healthPercent;
    std::optional<int> cycleCount;
    bool isCharging = false;
    bool externalConnected = false;
    // The battery was read in this sample.
    bool hasBattery = false;

    bool isEmpty() const {
        return !systemWatts && !adapterWatts && !adapterMaxWatts && !batteryWatts && !hasBattery;
    }
    bool operator==(const PowerReading&) const = default;
};

// Reads power draw and battery state from the sensor client's power keys and from
// /sys/class/power_supply. Not safe for concurrent use: each owner samples from one thread.
class PowerSampler {
public:
    // `smc` may be null (no sensor values); it must outlive the sampler, as must `probe`, whose
    // capacity figure (when it has one) is the battery's health. No I/O happens here.
    explicit PowerSampler(SMCClient* smc, platform::SystemRoot root = platform::SystemRoot::current(),
                          MaxCapacityProbe* probe = nullptr);

    PowerReading sample();

    // Whether the machine has a battery of its own (not a peripheral's): decides whether battery
    // metrics, alerts and views exist at all. Found once per root.
    static bool hasInternalBattery(const platform::SystemRoot& root = platform::SystemRoot::current());

private:
    SMCClient* m_smc;
    platform::SystemRoot m_root;
    MaxCapacityProbe* m_probe;
    std::optional<SMCClient::Key> m_systemKey;
    std::optional<SMCClient::Key> m_adapterKey;
    bool m_resolvedKeys = false;
    // /sys/class/power_supply/<name> of the battery being read; empty until found.
    QString m_batteryService;
};
