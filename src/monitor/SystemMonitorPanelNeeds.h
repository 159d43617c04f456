#pragma once

#include <QtCore/QString>
#include <array>

// What one consumer of the monitor shows, and so needs sampled.
struct SystemMonitorPanelNeeds {
    // The system section: CPU, GPU and memory as its settings allow, the chip temperatures when
    // it shows temperatures.
    bool system = false;
    bool network = false;
    bool disk = false;
    // The power reading, and the battery temperature when the section shows it.
    bool power = false;
    bool cpu = false;
    bool gpu = false;
    bool memory = false;
    // The power reading on a machine with a battery of its own.
    bool battery = false;
    bool peripheralBattery = false;
    bool cpuTemperature = false;
    bool gpuTemperature = false;
    bool batteryTemperature = false;
    bool fanSpeed = false;
    bool connectedDevices = false;

    static SystemMonitorPanelNeeds none() { return {}; }
    // Every flag set.
    static SystemMonitorPanelNeeds all();

    bool any() const;
    // Each flag set when it is set in either.
    SystemMonitorPanelNeeds merging(const SystemMonitorPanelNeeds& other) const;

    bool operator==(const SystemMonitorPanelNeeds&) const = default;

    // Every flag, in declaration order.
    static constexpr std::array<bool SystemMonitorPanelNeeds::*, 14> flags = {
        &SystemMonitorPanelNeeds::system,          &SystemMonitorPanelNeeds::network,
        &SystemMonitorPanelNeeds::disk,            &SystemMonitorPanelNeeds::power,
        &SystemMonitorPanelNeeds::cpu,             &SystemMonitorPanelNeeds::gpu,
        &SystemMonitorPanelNeeds::memory,          &SystemMonitorPanelNeeds::battery,
        &SystemMonitorPanelNeeds::peripheralBattery, &SystemMonitorPanelNeeds::cpuTemperature,
        &SystemMonitorPanelNeeds::gpuTemperature,  &SystemMonitorPanelNeeds::batteryTemperature,
        &SystemMonitorPanelNeeds::fanSpeed,        &SystemMonitorPanelNeeds::connectedDevices,
    };
};
