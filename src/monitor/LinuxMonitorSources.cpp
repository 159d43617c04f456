#include "monitor/LinuxMonitorSources.h"

#include "fan/FanControlPolicy.h"
#include "monitor/DiskDriveHealth.h"
#include "monitor/NetworkProcessSupport.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <mutex>

namespace {
bool isThisMachine(const platform::SystemRoot& root) { return root.root() == platform::SystemRoot::current().root(); }
} // namespace

LinuxMonitorSources::LinuxMonitorSources(platform::SystemRoot root)
    : m_root(root),
      // The drives' health comes from the disk service, which describes this machine only.
      m_diskSampler(root, {},
                    isThisMachine(root) ? DiskSampler::DriveHealth([](const QString& disk) {
                        return DiskDriveHealth::shared().health(disk);
                    })
                                        : DiskSampler::DriveHealth()),
      m_peripheralSampler(root), m_usbSampler(root),
      m_networkSampler([root] { return NetworkSampler::readCounters(root); },
                       [root] { return NetworkProcessSupport::currentExternalActivitySamples(root); }) {}

LinuxMonitorSources::~LinuxMonitorSources() = default;

std::optional<CPUTicks> LinuxMonitorSources::cpuTicks() {
    // The cpu line comes first; the per-core lines after it are not needed.
    const auto stat = m_root.read(QStringLiteral("/proc/stat"), 4096);
    return stat ? CPUTicksSupport::fromProcStat(*stat) : std::nullopt;
}

std::optional<SystemInfo::MemoryUsage> LinuxMonitorSources::memoryUsage() { return SystemInfo::memoryUsage(m_root); }

std::optional<MemoryPressure> LinuxMonitorSources::memoryPressure() {
    const auto text = m_root.read(QStringLiteral("/proc/pressure/memory"), 4096);
    return text ? memoryPressureFromPSI(*text) : std::nullopt;
}

std::optional<double> LinuxMonitorSources::gpuUtilization() { return readGPUUtilization(m_root); }

std::unique_ptr<SMCClient> LinuxMonitorSources::openSMC() { return SMCClient::open(m_root); }

CPUTemperaturePlatform LinuxMonitorSources::temperaturePlatform() {
    return TemperatureSensorSelector::currentPlatform(m_root);
}

std::optional<PowerReading> LinuxMonitorSources::power(SMCClient* smc) {
    if (!m_powerSampler)
        // The probe reads this machine; a fixture tree's sampler goes without it.
        m_powerSampler = std::make_unique<PowerSampler>(
            smc, m_root, isThisMachine(m_root) ? &MaxCapacityProbe::shared() : nullptr);
    return m_powerSampler->sample();
}

std::optional<NetworkReading> LinuxMonitorSources::network(double now) {
    return m_networkSampler.sample(now);
}

std::optional<DiskReading> LinuxMonitorSources::disk(double now, bool refreshMetadata) {
    return m_diskSampler.sample(now, refreshMetadata);
}

std::optional<PeripheralBatterySample> LinuxMonitorSources::peripheralBatteries(double now) {
    return m_peripheralSampler.sample(now);
}

std::optional<QList<ConnectedUSBDevice>> LinuxMonitorSources::connectedDevices() { return m_usbSampler.sample(); }

void LinuxMonitorSources::setPeripheralBatteriesEnabled(bool enabled) { m_peripheralSampler.setEnabled(enabled); }

bool LinuxMonitorSources::hasInternalBattery() { return PowerSampler::hasInternalBattery(m_root); }

int LinuxMonitorSources::fanTelemetryCount() {
    // Once (the application has one reader), on a connection of its own that is closed again.
    std::call_once(m_fanProbe, [this] { m_fanCount = probeFanTelemetryCount(SMCClient::open(m_root).get()); });
    return m_fanCount;
}

std::optional<double> LinuxMonitorSources::readGPUUtilization(const platform::SystemRoot& root) {
    static const QRegularExpression card(QStringLiteral("^card([0-9]+)$"));
    QList<QPair<int, QString>> cards;
    for (const QString& entry : root.list(QStringLiteral("/sys/class/drm")))
        if (const auto match = card.match(entry); match.hasMatch())
            cards.append({match.captured(1).toInt(), entry});
    std::sort(cards.begin(), cards.end());
    for (const auto& [number, name] : cards) {
        const auto line = root.readLine(QStringLiteral("/sys/class/drm/%1/device/gpu_busy_percent").arg(name));
        bool ok = false;
        const int percent = line.value_or(QString()).toInt(&ok);
        if (ok && percent >= 0 && percent <= 100)
            return percent / 100.0;
    }
    return std::nullopt;
}

int LinuxMonitorSources::probeFanTelemetryCount(const SMCClient* smc) {
    if (!smc)
        return 0;
    const auto countKey = smc->key(QStringLiteral("FNum"));
    const auto value = countKey ? smc->readValue(*countKey) : std::nullopt;
    const auto count = value ? FanControlPolicy::fanCount(*value) : std::nullopt;
    if (!count)
        return 0;
    QList<std::optional<double>> readings;
    for (int i = 0; i < *count; ++i) {
        const auto key = smc->key(QStringLiteral("F%1Ac").arg(i));
        readings.append(key ? smc->readValue(*key) : std::nullopt);
    }
    return FanControlPolicy::telemetryReadings(*count, readings) ? *count : 0;
}
