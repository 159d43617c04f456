#pragma once

#include "fan/SimSMCBackend.h"
#include "monitor/MonitorSources.h"

#include <QtCore/QMap>
#include <functional>

// Readers whose answers the test sets, counting every read by kind ("cpu", "memory", "network",
// "disk", "power", "peripheralBattery", "gpu", "devices", "smc"). The sensors are a SimSMCBackend
// the test fills before the first pass that needs them.
class FakeMonitorSources final : public MonitorSources {
public:
    QMap<QString, int> reads;
    // Called at each CPU read, before it answers (a consumer acting during a pass).
    std::function<void()> duringCPURead;

    std::optional<CPUTicks> ticks = CPUTicks{100, 1000};
    std::optional<SystemInfo::MemoryUsage> memory = SystemInfo::MemoryUsage{4096, 2048, 8192, 0, 1024, 0};
    std::optional<MemoryPressure> pressure = MemoryPressure::normal;
    std::optional<double> gpu = 0.5;
    std::optional<PowerReading> powerReading = PowerReading{};
    std::optional<NetworkReading> networkReading = NetworkReading{1000, 500, 10, 5};
    std::optional<DiskReading> diskReading = DiskReading{};
    std::optional<PeripheralBatterySample> peripherals = PeripheralBatterySample{};
    std::optional<QList<ConnectedUSBDevice>> devices = QList<ConnectedUSBDevice>{};
    bool battery = false;
    int fans = 0;
    int fanCountQueries = 0;
    bool peripheralsEnabled = false;
    // The sensors; moved into the pass at its first need (none: no sensors on this machine).
    std::unique_ptr<SimSMCBackend> smc = std::make_unique<SimSMCBackend>();
    SimSMCBackend* smcBackend = smc.get();

    // Adds busy and idle ticks to the CPU counters.
    void advanceTicks(std::uint64_t busy, std::uint64_t idle) {
        if (ticks)
            ticks = CPUTicks{ticks->busy + busy, ticks->total + busy + idle};
    }

    std::optional<CPUTicks> cpuTicks() override {
        ++reads["cpu"];
        if (duringCPURead)
            duringCPURead();
        const std::optional<CPUTicks> now = ticks;
        // The machine keeps working between reads: 30 % busy.
        advanceTicks(30, 70);
        return now;
    }
    std::optional<SystemInfo::MemoryUsage> memoryUsage() override {
        ++reads["memory"];
        return memory;
    }
    std::optional<MemoryPressure> memoryPressure() override { return pressure; }
    std::optional<double> gpuUtilization() override {
        ++reads["gpu"];
        return gpu;
    }
    std::unique_ptr<SMCClient> openSMC() override {
        ++reads["smc"];
        return SMCClient::open(std::move(smc));
    }
    CPUTemperaturePlatform temperaturePlatform() override { return CPUTemperaturePlatform::generic; }
    std::optional<PowerReading> power(SMCClient*) override {
        ++reads["power"];
        return powerReading;
    }
    std::optional<NetworkReading> network(double) override {
        ++reads["network"];
        return networkReading;
    }
    std::optional<DiskReading> disk(double, bool) override {
        ++reads["disk"];
        return diskReading;
    }
    std::optional<PeripheralBatterySample> peripheralBatteries(double) override {
        ++reads["peripheralBattery"];
        return peripherals;
    }
    std::optional<QList<ConnectedUSBDevice>> connectedDevices() override {
        ++reads["devices"];
        return devices;
    }
    void setPeripheralBatteriesEnabled(bool enabled) override { peripheralsEnabled = enabled; }
    bool hasInternalBattery() override { return battery; }
    int fanTelemetryCount() override {
        ++fanCountQueries;
        return fans;
    }
};
