#pragma once

#include "fan/SMCClient.h"
#include "fan/TemperatureSensorSelector.h"
#include "monitor/CPUTicks.h"
#include "monitor/ConnectedUSBDevice.h"
#include "monitor/DiskReadings.h"
#include "monitor/MemoryPressure.h"
#include "monitor/NetworkSampler.h"
#include "monitor/PeripheralBatteryModel.h"
#include "monitor/PowerSampler.h"
#include "monitor/SystemInfo.h"

#include <QtCore/QList>
#include <memory>
#include <optional>

// Where the monitor's readings come from. The sampling pass calls these on the monitor's queue,
// one call at a time; the two marked "main thread" are called there. LinuxMonitorSources reads
// this machine; tests give readers of their own.
//
// A reader answers none when it could not read this time (the pass keeps or drops the last value
// as its rules say).
class MonitorSources {
public:
    virtual ~MonitorSources() = default;

    virtual std::optional<CPUTicks> cpuTicks() = 0;
    virtual std::optional<SystemInfo::MemoryUsage> memoryUsage() = 0;
    virtual std::optional<MemoryPressure> memoryPressure() = 0;
    // The GPU's busy share, 0...1.
    virtual std::optional<double> gpuUtilization() = 0;
    // The sensors and fans; none without any. Asked once per process.
    virtual std::unique_ptr<SMCClient> openSMC() = 0;
    virtual CPUTemperaturePlatform temperaturePlatform() = 0;
    // `smc` (possibly null) is the same connection on every call.
    virtual std::optional<PowerReading> power(SMCClient* smc) = 0;
    virtual std::optional<NetworkReading> network(double now) = 0;
    virtual std::optional<DiskReading> disk(double now, bool refreshMetadata) = 0;
    virtual std::optional<PeripheralBatterySample> peripheralBatteries(double now) = 0;
    virtual std::optional<QList<ConnectedUSBDevice>> connectedDevices() = 0;

    // Main thread: whether the peripheral batteries are watched at all.
    virtual void setPeripheralBatteriesEnabled(bool enabled) = 0;
    // Main thread: whether the machine has a battery of its own.
    virtual bool hasInternalBattery() = 0;
    // Any thread: the number of fans whose speed can be read (0 without), found once.
    virtual int fanTelemetryCount() = 0;
};
