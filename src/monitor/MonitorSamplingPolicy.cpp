#include "monitor/MonitorSamplingPolicy.h"

#include <algorithm>
#include <numeric>

QString rawValue(MonitorSamplingKind kind) {
    switch (kind) {
    case MonitorSamplingKind::cpu:
        return QStringLiteral("cpu");
    case MonitorSamplingKind::memory:
        return QStringLiteral("memory");
    case MonitorSamplingKind::network:
        return QStringLiteral("network");
    case MonitorSamplingKind::disk:
        return QStringLiteral("disk");
    case MonitorSamplingKind::power:
        return QStringLiteral("power");
    case MonitorSamplingKind::peripheralBattery:
        return QStringLiteral("peripheralBattery");
    case MonitorSamplingKind::gpuUsage:
        return QStringLiteral("gpuUsage");
    case MonitorSamplingKind::temperature:
        return QStringLiteral("temperature");
    case MonitorSamplingKind::fanSpeed:
        return QStringLiteral("fanSpeed");
    case MonitorSamplingKind::connectedDevices:
        break;
    }
    return QStringLiteral("connectedDevices");
}

std::optional<MonitorSamplingKind> monitorSamplingKindFromRaw(const QString& raw) {
    for (const MonitorSamplingKind kind : allMonitorSamplingKinds)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

bool SamplingPlan::isEmpty() const { return kinds().isEmpty(); }

QList<MonitorSamplingKind> SamplingPlan::kinds() const {
    using K = MonitorSamplingKind;
    QList<K> kinds;
    const std::pair<bool, K> named[] = {
        {needCPU, K::cpu},
        {needMemory, K::memory},
        {needNetwork, K::network},
        {needDisk, K::disk},
        {needPower, K::power},
        {needPeripheralBattery, K::peripheralBattery},
        {needGPUUsage, K::gpuUsage},
        {needsTemperature(), K::temperature},
        {needFanSpeed, K::fanSpeed},
        {needConnectedDevices, K::connectedDevices},
    };
    for (const auto& [needed, kind] : named)
        if (needed)
            kinds.append(kind);
    return kinds;
}

namespace MonitorSamplingPolicy {

int strideSeconds(MonitorSamplingKind kind, bool foreground) {
    switch (kind) {
    case MonitorSamplingKind::cpu:
    case MonitorSamplingKind::memory:
    case MonitorSamplingKind::network:
        return 1;
    case MonitorSamplingKind::disk:
    case MonitorSamplingKind::gpuUsage:
        return foreground ? 1 : 10;
    case MonitorSamplingKind::power:
    case MonitorSamplingKind::temperature:
        return foreground ? 1 : 15;
    case MonitorSamplingKind::peripheralBattery:
        return foreground ? 15 : 60;
    case MonitorSamplingKind::fanSpeed:
        return foreground ? 1 : 5;
    case MonitorSamplingKind::connectedDevices:
        break;
    }
    return foreground ? 2 : 10;
}

int sampleStride(MonitorSamplingKind kind, int intervalSeconds, bool foreground) {
    const int interval = std::max(1, intervalSeconds);
    const int seconds = strideSeconds(kind, foreground);
    return std::max(1, (seconds + interval - 1) / interval);
}

bool shouldSample(MonitorSamplingKind kind, int tick, int intervalSeconds, bool foreground) {
    return tick % sampleStride(kind, intervalSeconds, foreground) == 0;
}

int wakeTicks(const QList<MonitorSamplingKind>& kinds, int intervalSeconds, bool foreground) {
    int divisor = 0;
    for (const MonitorSamplingKind kind : kinds)
        divisor = std::gcd(divisor, sampleStride(kind, intervalSeconds, foreground));
    return std::max(1, divisor);
}

int alignedTick(int tick, int wakeTicks) {
    if (wakeTicks <= 1)
        return tick;
    return (tick + wakeTicks - 1) / wakeTicks * wakeTicks;
}

} // namespace MonitorSamplingPolicy
