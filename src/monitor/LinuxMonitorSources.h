#pragma once

#include "monitor/DiskSampler.h"
#include "monitor/MonitorSources.h"
#include "monitor/NetworkSampler.h"
#include "monitor/PeripheralBatterySampler.h"
#include "monitor/USBDeviceSampler.h"
#include "platform/core/SystemRoot.h"

#include <memory>
#include <mutex>

// This machine's readings, from /proc and /sys below a root (QUORVELLE_SYSFS_ROOT in tests and
// demos): CPU time from /proc/stat, memory from /proc/meminfo and the zram devices, memory
// pressure from the kernel's stall figures, the GPU's busy share from the DRM driver, sensors and
// fans through the sensor client, network counters and per-process TCP traffic, power, disks, peripheral batteries and USB devices through their
// samplers. No child process.
class LinuxMonitorSources final : public MonitorSources {
public:
    explicit LinuxMonitorSources(platform::SystemRoot root = platform::SystemRoot::current());
    ~LinuxMonitorSources() override;

    std::optional<CPUTicks> cpuTicks() override;
    std::optional<SystemInfo::MemoryUsage> memoryUsage() override;
    std::optional<MemoryPressure> memoryPressure() override;
    std::optional<double> gpuUtilization() override;
    std::unique_ptr<SMCClient> openSMC() override;
    CPUTemperaturePlatform temperaturePlatform() override;
    std::optional<PowerReading> power(SMCClient* smc) override;
    std::optional<NetworkReading> network(double now) override;
    std::optional<DiskReading> disk(double now, bool refreshMetadata) override;
    std::optional<PeripheralBatterySample> peripheralBatteries(double now) override;
    std::optional<QList<ConnectedUSBDevice>> connectedDevices() override;
    void setPeripheralBatteriesEnabled(bool enabled) override;
    bool hasInternalBattery() override;
    int fanTelemetryCount() override;

    // The GPU's busy share from the first DRM card that reports one (amdgpu's
    // gpu_busy_percent); Intel's and NVIDIA's drivers publish none.
    static std::optional<double> readGPUUtilization(const platform::SystemRoot& root);
    // The fans whose speed reads back, counted through a connection of its own; 0 without.
    static int probeFanTelemetryCount(const SMCClient* smc);

private:
    platform::SystemRoot m_root;
    DiskSampler m_diskSampler;
    PeripheralBatterySampler m_peripheralSampler;
    USBDeviceSampler m_usbSampler;
    NetworkSampler m_networkSampler;
    std::unique_ptr<PowerSampler> m_powerSampler;
    std::once_flag m_fanProbe;
    int m_fanCount = 0;
};
