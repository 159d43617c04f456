#include "monitor/SamplingPass.h"

#include "fan/FanControlPolicy.h"
#include "monitor/MetricFormat.h"
#include "monitor/MonitorSources.h"
#include "platform/core/Clock.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

namespace {

// A failed read keeps the last value for three reads in a row; the fourth drops it.
template <typename Drop>
void missed(int& count, Drop drop) {
    if (count > 2)
        drop();
    else
        ++count;
}

// Memory readings that fail are bridged this long after the last good one, for at most
// memoryMisses reads.
constexpr double memoryMaxAge = 12;
constexpr int memoryMisses = 4;

} // namespace

SamplingPass::SamplingPass(MonitorSources& sources, const platform::Clock& clock)
    : m_sources(sources), m_clock(clock) {}

SamplingPass::~SamplingPass() = default;

SamplingPass::Result SamplingPass::run(const Request& request) {
    const SamplingPlan& plan = request.plan;
    prepareSensors(plan);

    const double now = m_clock.uptime();
    const auto due = [&](MonitorSamplingKind kind) {
        return MonitorSamplingPolicy::shouldSample(kind, request.tick, request.intervalSeconds, request.foreground);
    };
    Result result{plan, request.foreground, false, {}};
    SystemSnapshot& snapshot = result.snapshot;
    bool& sampled = result.sampled;

    if (plan.needCPU && due(MonitorSamplingKind::cpu)) {
        sampled = true;
        sampleCPU(now, snapshot);
    } else if (plan.needCPU) {
        snapshot.cpuUsage = m_lastCPUUsage;
        snapshot.cpuUsageReadAt = m_lastCPUUsageReadAt;
    }

    if (plan.needMemory && due(MonitorSamplingKind::memory)) {
        sampled = true;
        sampleMemory(now, snapshot);
    }

    if (plan.needNetwork && due(MonitorSamplingKind::network)) {
        sampled = true;
        if (const auto reading = m_sources.network(now)) {
            snapshot.netDownBytesPerSec = reading->downBytesPerSec;
            snapshot.netUpBytesPerSec = reading->upBytesPerSec;
            snapshot.netTotalDown = reading->totalDown;
            snapshot.netTotalUp = reading->totalUp;
            if (reading->downBytesPerSec)
                m_netDownHistory.push(*reading->downBytesPerSec);
            if (reading->upBytesPerSec)
                m_netUpHistory.push(*reading->upBytesPerSec);
        }
    }

    if (plan.needDisk) {
        if (due(MonitorSamplingKind::disk)) {
            sampled = true;
            if (auto reading = m_sources.disk(now, request.foreground)) {
                m_lastDiskReading = std::move(*reading);
                std::optional<double> read, write;
                for (const DiskDeviceReading& device : m_lastDiskReading->uniqueIODevices()) {
                    if (device.readBytesPerSec)
                        read = read.value_or(0) + *device.readBytesPerSec;
                    if (device.writeBytesPerSec)
                        write = write.value_or(0) + *device.writeBytesPerSec;
                }
                if (read)
                    m_diskReadHistory.push(*read);
                if (write)
                    m_diskWriteHistory.push(*write);
            }
        }
        snapshot.disk = m_lastDiskReading;
    }

    if (plan.needPower && m_smcTried) {
        if (due(MonitorSamplingKind::power)) {
            sampled = true;
            if (auto reading = m_sources.power(m_smc.get())) {
                m_lastPowerReading = std::move(*reading);
                if (m_lastPowerReading->systemWatts)
                    m_powerHistory.push(*m_lastPowerReading->systemWatts);
                if (m_lastPowerReading->chargePercent)
                    m_batteryHistory.push(*m_lastPowerReading->chargePercent / 100.0);
            }
        }
        snapshot.power = m_lastPowerReading;
    }

    if (plan.needPeripheralBattery) {
        if (due(MonitorSamplingKind::peripheralBattery)) {
            sampled = true;
            if (auto sample = m_sources.peripheralBatteries(now))
                m_lastPeripheralBatterySample = std::move(*sample);
        }
        snapshot.peripheralBatterySample = m_lastPeripheralBatterySample;
        snapshot.peripheralBatteries = m_lastPeripheralBatterySample.devices;
    }

    if (plan.needGPUUsage) {
        sampleGPU(now, request, due(MonitorSamplingKind::gpuUsage), sampled);
        snapshot.gpuUsage = m_lastGPUUsage;
    }

    if (plan.needsTemperature()) {
        const bool temperaturesDue = due(MonitorSamplingKind::temperature);
        sampled = sampled || temperaturesDue;
        sampleTemperatures(now, request, temperaturesDue, snapshot);
    }

    if (plan.needFanSpeed) {
        if (due(MonitorSamplingKind::fanSpeed)) {
            sampled = true;
            sampleFans();
        }
        snapshot.fanSpeeds = m_lastFanSpeeds;
    }

    if (plan.needConnectedDevices) {
        if (due(MonitorSamplingKind::connectedDevices)) {
            sampled = true;
            if (auto devices = m_sources.connectedDevices())
                m_lastConnectedDevices = std::move(*devices);
        }
        snapshot.connectedDevices = m_lastConnectedDevices;
    }

    publishHistories(request, snapshot);
    return result;
}

void SamplingPass::prepareSensors(const SamplingPlan& plan) {
    const bool needSMC = plan.needPower || plan.needsTemperature() || plan.needFanSpeed;
    if (needSMC && !m_smcTried) {
        // Once per process: a machine whose sensors cannot be opened is not asked again.
        m_smcTried = true;
        m_smc = m_sources.openSMC();
        m_cpuTemperaturePlatform = m_sources.temperaturePlatform();
    }
    if (!m_smc)
        return;

    if (plan.needFanSpeed && !m_fanKeysPrepared) {
        m_fanKeysPrepared = true;
        QList<SMCClient::Key> keys;
        const int count = m_sources.fanTelemetryCount();
        for (int i = 0; i < count; ++i) {
            const auto key = m_smc->key(QStringLiteral("F%1Ac").arg(i));
            if (!key)
                return; // a fan without its speed key: no fan speeds in this process
            keys.append(*key);
        }
        m_fanKeys = keys;
    }

    if (plan.needsTemperature() && !m_tempKeysPrepared) {
        m_tempKeysPrepared = true;
        static const QRegularExpression batteryKey(QStringLiteral("^TB[0-9]T$"));
        const CPUTemperaturePlatform platform = m_cpuTemperaturePlatform;
        const QList<SMCClient::Key> candidates = m_smc->keys([platform](const QString& name) {
            return TemperatureSensorSelector::isCPUTemperatureKey(name, platform)
                   || name.startsWith(QLatin1String("Tg")) || batteryKey.match(name).hasMatch();
        });
        QStringList preferred;
        for (const SMCClient::Key& key : candidates) {
            if (TemperatureSensorSelector::isCPUTemperatureKey(key.name, platform)) {
                m_cpuKeys.append(key);
                if (TemperatureSensorSelector::isCPUCoreKey(key.name, platform)) {
                    m_preferredCPUKeys.append(key);
                    preferred.append(key.name);
                }
            }
            if (key.name.startsWith(QLatin1String("Tg")))
                m_gpuKeys.append(key);
            else if (key.name.startsWith(QLatin1String("TB")))
                m_batteryKeys.append(key);
        }
        for (const SMCClient::Key& key : m_cpuKeys)
            if (!preferred.contains(key.name))
                m_fallbackCPUKeys.append(key);
    }
}

void SamplingPass::sampleCPU(double now, SystemSnapshot& snapshot) {
    std::optional<double> usage;
    if (const auto ticks = m_sources.cpuTicks()) {
        const CPUTicksSupport::Usage measured =
            CPUTicksSupport::usage(m_previousCPUTicks, m_previousCPUTicksAt, *ticks, now);
        if (measured.stale) {
            m_lastCPUUsage.reset();
            m_lastCPUUsageReadAt.reset();
        }
        usage = measured.usage;
        // Counters that went backwards are stored too: the next reading measures from them.
        m_previousCPUTicks = *ticks;
        m_previousCPUTicksAt = now;
    }
    if (usage) {
        m_lastCPUUsage = usage;
        m_lastCPUUsageReadAt = now;
        m_missedCPUUsageSamples = 0;
        m_cpuHistory.push(*usage);
    } else {
        missed(m_missedCPUUsageSamples, [this] {
            m_lastCPUUsage.reset();
            m_lastCPUUsageReadAt.reset();
        });
    }
    snapshot.cpuUsage = m_lastCPUUsage;
    snapshot.cpuUsageReadAt = m_lastCPUUsageReadAt;
}

void SamplingPass::sampleMemory(double now, SystemSnapshot& snapshot) {
    const std::optional<MemoryPressure> pressure = m_sources.memoryPressure();
    const auto reading = m_sources.memoryUsage();
    if (reading && reading->total > 0) {
        CachedMemoryReading cache{*reading, MemoryPressure::unknown, now, 0};
        // Swap and pressure survive a read that lacks them.
        if (!cache.usage.swapUsed && m_memoryCache)
            cache.usage.swapUsed = m_memoryCache->usage.swapUsed;
        cache.pressure = pressure ? *pressure : m_memoryCache ? m_memoryCache->pressure : MemoryPressure::unknown;
        m_memoryCache = cache;
        m_memoryHistory.push(double(reading->used) / double(reading->total));
        m_memoryAppHistory.push(double(reading->appUsed) / double(reading->total));
    } else if (m_memoryCache && m_memoryCache->missedSamples + 1 <= memoryMisses
               && now - m_memoryCache->updatedAt <= memoryMaxAge) {
        ++m_memoryCache->missedSamples;
        if (pressure)
            m_memoryCache->pressure = *pressure;
    } else {
        m_memoryCache.reset();
    }
    if (!m_memoryCache)
        return;
    const SystemInfo::MemoryUsage& usage = m_memoryCache->usage;
    snapshot.memoryUsed = usage.used;
    snapshot.memoryAppUsed = usage.appUsed;
    snapshot.memoryTotal = usage.total;
    snapshot.memoryCompressed = usage.compressed;
    snapshot.memoryCached = usage.cached;
    snapshot.memorySwapUsed = usage.swapUsed;
    snapshot.memoryPressure = m_memoryCache->pressure;
}

void SamplingPass::sampleGPU(double now, const Request& request, bool due, bool& sampled) {
    // Held back while the interface opens: neither a read nor a miss.
    if (request.suppressGPU || now < request.suppressGPUReadsUntil || !due)
        return;
    sampled = true;
    if (const auto value = m_sources.gpuUtilization()) {
        m_lastGPUUsage = MetricFormat::stabilizedGPUUsage(m_lastGPUUsage, *value);
        m_missedGPUUsageSamples = 0;
        m_gpuHistory.push(*m_lastGPUUsage);
    } else {
        missed(m_missedGPUUsageSamples, [this] { m_lastGPUUsage.reset(); });
    }
}

void SamplingPass::sampleTemperatures(double now, const Request& request, bool due, SystemSnapshot& snapshot) {
    using namespace TemperatureSensorSelector;
    const SamplingPlan& plan = request.plan;
    const double maxAge =
        std::max(double(request.intervalSeconds)
                     * MonitorSamplingPolicy::sampleStride(MonitorSamplingKind::temperature, request.intervalSeconds,
                                                           request.foreground)
                     * 2.2,
                 12.0);
    const auto cached = [](const std::optional<CachedSensorReading>& cache) {
        return cache ? std::optional(cache->value) : std::nullopt;
    };

    if (plan.needCPUTemperature) {
        if (due) {
            std::optional<double> value;
            if (m_smc) {
                QList<QPair<QString, double>> readings = temperatureReadings(m_preferredCPUKeys);
                value = displayedCPUTemperature(readings, m_cpuTemperaturePlatform);
                if (!value) {
                    readings += temperatureReadings(m_fallbackCPUKeys);
                    value = displayedCPUTemperature(readings, m_cpuTemperaturePlatform);
                }
            }
            snapshot.cpuTemperature =
                stabilizedTemperature(value, m_cpuTemperatureCache, now, maxAge, minimumChipTemperature);
        } else {
            snapshot.cpuTemperature = cached(m_cpuTemperatureCache);
        }
        if (m_cpuTemperatureCache)
            snapshot.cpuTemperatureReadAt = m_cpuTemperatureCache->updatedAt;
    }
    if (plan.needGPUTemperature) {
        snapshot.gpuTemperature = due ? stabilizedTemperature(maxTemperature(m_gpuKeys), m_gpuTemperatureCache, now,
                                                              maxAge, minimumChipTemperature)
                                      : cached(m_gpuTemperatureCache);
    }
    if (plan.needBatteryTemperature) {
        snapshot.batteryTemperature =
            due ? stabilizedTemperature(maxTemperature(m_batteryKeys), m_batteryTemperatureCache, now, maxAge, 1.0)
                : cached(m_batteryTemperatureCache);
        if (m_batteryTemperatureCache)
            snapshot.batteryTemperatureReadAt = m_batteryTemperatureCache->updatedAt;
    }
}

void SamplingPass::sampleFans() {
    std::optional<QList<double>> speeds;
    if (m_smc && !m_fanKeys.isEmpty()) {
        QList<std::optional<double>> readings;
        for (const SMCClient::Key& key : m_fanKeys)
            readings.append(m_smc->readValue(key));
        speeds = FanControlPolicy::telemetryReadings(int(m_fanKeys.size()), readings);
    }
    if (speeds) {
        m_lastFanSpeeds = *speeds;
        m_missedFanSpeedSamples = 0;
    } else {
        missed(m_missedFanSpeedSamples, [this] { m_lastFanSpeeds.clear(); });
    }
}

QList<QPair<QString, double>> SamplingPass::temperatureReadings(const QList<SMCClient::Key>& keys) const {
    QList<QPair<QString, double>> readings;
    if (!m_smc)
        return readings;
    for (const SMCClient::Key& key : keys)
        if (const auto value = m_smc->readValue(key))
            readings.append({key.name, *value});
    return readings;
}

std::optional<double> SamplingPass::maxTemperature(const QList<SMCClient::Key>& keys) const {
    if (!m_smc)
        return std::nullopt;
    std::optional<double> hottest;
    for (const SMCClient::Key& key : keys)
        if (const auto value = m_smc->readValue(key); value && *value > 1 && *value < 125)
            hottest = std::max(hottest.value_or(*value), *value);
    return hottest;
}

void SamplingPass::publishHistories(const Request& request, SystemSnapshot& snapshot) const {
    const SamplingPlan& plan = request.plan;
    const bool visible = request.foreground;
    if (plan.needCPU)
        snapshot.cpuHistory = m_cpuHistory.publishedValues(visible);
    if (plan.needGPUUsage)
        snapshot.gpuHistory = m_gpuHistory.publishedValues(visible);
    if (plan.needMemory) {
        snapshot.memoryHistory = m_memoryHistory.publishedValues(visible);
        snapshot.memoryAppHistory = m_memoryAppHistory.publishedValues(visible);
    }
    if (plan.needNetwork) {
        snapshot.netDownHistory = m_netDownHistory.publishedValues(visible);
        snapshot.netUpHistory = m_netUpHistory.publishedValues(visible);
    }
    if (plan.needDisk) {
        snapshot.diskReadHistory = m_diskReadHistory.publishedValues(visible);
        snapshot.diskWriteHistory = m_diskWriteHistory.publishedValues(visible);
    }
    if (plan.needPower) {
        snapshot.systemPowerHistory = m_powerHistory.publishedValues(visible);
        snapshot.batteryHistory = m_batteryHistory.publishedValues(visible);
    }
}
