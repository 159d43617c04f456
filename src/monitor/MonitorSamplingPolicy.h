#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <optional>

// The kinds of reading that are sampled on their own schedule. The three temperatures share one.
enum class MonitorSamplingKind {
    cpu,
    memory,
    network,
    disk,
    power,
    peripheralBattery,
    gpuUsage,
    temperature,
    fanSpeed,
    connectedDevices,
};

inline constexpr std::array<MonitorSamplingKind, 10> allMonitorSamplingKinds = {
    MonitorSamplingKind::cpu,        MonitorSamplingKind::memory,   MonitorSamplingKind::network,
    MonitorSamplingKind::disk,       MonitorSamplingKind::power,    MonitorSamplingKind::peripheralBattery,
    MonitorSamplingKind::gpuUsage,   MonitorSamplingKind::temperature, MonitorSamplingKind::fanSpeed,
    MonitorSamplingKind::connectedDevices,
};

QString rawValue(MonitorSamplingKind kind);
std::optional<MonitorSamplingKind> monitorSamplingKindFromRaw(const QString& raw);

// What the monitor samples now: the readings some consumer needs.
struct SamplingPlan {
    bool needCPU = false;
    bool needMemory = false;
    bool needNetwork = false;
    bool needDisk = false;
    bool needPower = false;
    bool needPeripheralBattery = false;
    bool needGPUUsage = false;
    bool needCPUTemperature = false;
    bool needGPUTemperature = false;
    bool needBatteryTemperature = false;
    bool needFanSpeed = false;
    bool needConnectedDevices = false;

    bool isEmpty() const;
    bool needsTemperature() const { return needCPUTemperature || needGPUTemperature || needBatteryTemperature; }
    // The kinds it names, in kind order.
    QList<MonitorSamplingKind> kinds() const;

    bool operator==(const SamplingPlan&) const = default;
};

// How often each kind is read: a stride in seconds per kind, shorter while a consumer is in the
// foreground, turned into ticks of the monitor's interval; and how often the monitor's timer must
// wake so that every stride is a whole number of its periods.
namespace MonitorSamplingPolicy {

// Seconds between readings of the kind.
int strideSeconds(MonitorSamplingKind kind, bool foreground);
// Ticks between readings: the seconds rounded up to whole intervals, at least 1. An interval
// below 1 counts as 1 s.
int sampleStride(MonitorSamplingKind kind, int intervalSeconds, bool foreground);
// Due on ticks that are multiples of its stride (tick 0 makes every kind due).
bool shouldSample(MonitorSamplingKind kind, int tick, int intervalSeconds, bool foreground);
// The greatest common divisor of the kinds' strides; 1 for none.
int wakeTicks(const QList<MonitorSamplingKind>& kinds, int intervalSeconds, bool foreground);
// The tick rounded up to a multiple of wakeTicks (unchanged for wakeTicks ≤ 1).
int alignedTick(int tick, int wakeTicks);

} // namespace MonitorSamplingPolicy
