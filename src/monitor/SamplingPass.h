#pragma once

#include "fan/SMCClient.h"
#include "fan/TemperatureSensorSelector.h"
#include "monitor/CPUTicks.h"
#include "monitor/MetricHistory.h"
#include "monitor/MonitorSamplingPolicy.h"
#include "monitor/SystemInfo.h"
#include "monitor/SystemSnapshot.h"

#include <QtCore/QList>
#include <memory>
#include <optional>

namespace platform {
class Clock;
}
class MonitorSources;

// One sampling pass of the monitor: reads every kind the plan names that is due on the tick,
// keeps the last good value of each kind to bridge brief read failures and the ticks a kind is
// not due, feeds the histories and assembles a snapshot. It also opens the sensors and finds
// their keys, once, when a plan first needs them.
//
// Lives on the monitor's queue: only one pass runs at a time and nothing else touches it.
class SamplingPass {
public:
    struct Request {
        SamplingPlan plan;
        int tick = 0;
        int intervalSeconds = 2;
        bool foreground = false;
        // Skip the GPU read in this pass.
        bool suppressGPU = false;
        // Uptime before which no GPU read is made.
        double suppressGPUReadsUntil = 0;
    };
    struct Result {
        SamplingPlan plan;
        bool foreground = false;
        // Some planned kind was due and read (or tried).
        bool sampled = false;
        SystemSnapshot snapshot;
    };

    static constexpr int historyCapacity = 120;

    // `sources` and `clock` (its uptime is read from the queue) outlive the pass.
    SamplingPass(MonitorSources& sources, const platform::Clock& clock);
    ~SamplingPass();

    Result run(const Request& request);

private:
    struct CachedMemoryReading {
        SystemInfo::MemoryUsage usage;
        MemoryPressure pressure = MemoryPressure::unknown;
        double updatedAt = 0;
        int missedSamples = 0;
    };

    void prepareSensors(const SamplingPlan& plan);
    void sampleCPU(double now, SystemSnapshot& snapshot);
    void sampleMemory(double now, SystemSnapshot& snapshot);
    void sampleGPU(double now, const Request& request, bool due, bool& sampled);
    void sampleTemperatures(double now, const Request& request, bool due, SystemSnapshot& snapshot);
    void sampleFans();
    QList<QPair<QString, double>> temperatureReadings(const QList<SMCClient::Key>& keys) const;
    std::optional<double> maxTemperature(const QList<SMCClient::Key>& keys) const;
    void publishHistories(const Request& request, SystemSnapshot& snapshot) const;

    MonitorSources& m_sources;
    const platform::Clock& m_clock;

    std::unique_ptr<SMCClient> m_smc;
    bool m_smcTried = false;
    QList<SMCClient::Key> m_cpuKeys, m_preferredCPUKeys, m_fallbackCPUKeys, m_gpuKeys, m_batteryKeys, m_fanKeys;
    bool m_tempKeysPrepared = false;
    bool m_fanKeysPrepared = false;
    CPUTemperaturePlatform m_cpuTemperaturePlatform = CPUTemperaturePlatform::generic;

    std::optional<CPUTicks> m_previousCPUTicks;
    double m_previousCPUTicksAt = 0;
    std::optional<double> m_lastCPUUsage;
    std::optional<double> m_lastCPUUsageReadAt;
    int m_missedCPUUsageSamples = 0;
    std::optional<double> m_lastGPUUsage;
    int m_missedGPUUsageSamples = 0;
    std::optional<CachedMemoryReading> m_memoryCache;
    std::optional<CachedSensorReading> m_cpuTemperatureCache, m_gpuTemperatureCache, m_batteryTemperatureCache;
    QList<double> m_lastFanSpeeds;
    int m_missedFanSpeedSamples = 0;
    std::optional<DiskReading> m_lastDiskReading;
    std::optional<PowerReading> m_lastPowerReading;
    PeripheralBatterySample m_lastPeripheralBatterySample;
    QList<ConnectedUSBDevice> m_lastConnectedDevices;

    MetricHistory m_cpuHistory{historyCapacity}, m_gpuHistory{historyCapacity}, m_memoryHistory{historyCapacity},
        m_memoryAppHistory{historyCapacity}, m_netDownHistory{historyCapacity}, m_netUpHistory{historyCapacity},
        m_diskReadHistory{historyCapacity}, m_diskWriteHistory{historyCapacity}, m_powerHistory{historyCapacity},
        m_batteryHistory{historyCapacity};
};
