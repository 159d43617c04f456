#pragma once

#include "monitor/ConnectedUSBDevice.h"
#include "monitor/DiskReadings.h"
#include "monitor/MemoryPressure.h"
#include "monitor/PeripheralBatteryModel.h"
#include "monitor/PowerSampler.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <cstdint>
#include <optional>

// The monitor's latest readings, as published at once to every consumer. A reading that is not
// sampled now, or could not be read, is empty. Times are seconds of system uptime; temperatures
// are degrees Celsius; usages are fractions of 1.
struct SystemSnapshot {
    std::optional<double> cpuTemperature;
    // When the CPU temperature shown was read.
    std::optional<double> cpuTemperatureReadAt;
    // The hottest GPU sensor.
    std::optional<double> gpuTemperature;
    // The hottest battery sensor.
    std::optional<double> batteryTemperature;
    std::optional<double> batteryTemperatureReadAt;
    // All cores together.
    std::optional<double> cpuUsage;
    std::optional<double> cpuUsageReadAt;
    std::optional<double> gpuUsage;
    // Bytes.
    std::optional<std::uint64_t> memoryUsed;
    std::optional<std::uint64_t> memoryAppUsed;
    std::optional<std::uint64_t> memoryTotal;
    std::optional<std::uint64_t> memoryCompressed;
    std::optional<std::uint64_t> memoryCached;
    std::optional<std::uint64_t> memorySwapUsed;
    MemoryPressure memoryPressure = MemoryPressure::unknown;
    // Revolutions per minute, in fan order.
    QList<double> fanSpeeds;
    std::optional<double> netDownBytesPerSec;
    std::optional<double> netUpBytesPerSec;
    std::optional<std::uint64_t> netTotalDown;
    std::optional<std::uint64_t> netTotalUp;
    std::optional<PowerReading> power;
    // The devices of peripheralBatterySample.
    QList<PeripheralBatteryDevice> peripheralBatteries;
    PeripheralBatterySample peripheralBatterySample;
    std::optional<DiskReading> disk;
    QList<ConnectedUSBDevice> connectedDevices;
    // Oldest first; filled only while a consumer is in the foreground.
    QList<double> cpuHistory;
    QList<double> gpuHistory;
    // Used and application memory as fractions of the total.
    QList<double> memoryHistory;
    QList<double> memoryAppHistory;
    // Bytes per second.
    QList<double> netDownHistory;
    QList<double> netUpHistory;
    // Summed over the distinct disks, bytes per second.
    QList<double> diskReadHistory;
    QList<double> diskWriteHistory;
    // Watts.
    QList<double> systemPowerHistory;
    // Charge fractions.
    QList<double> batteryHistory;

    bool operator==(const SystemSnapshot&) const = default;

    // The readings by their field names; empty readings are left out.
    QJsonObject toJson() const;
};
