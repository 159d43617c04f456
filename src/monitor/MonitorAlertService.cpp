#include "monitor/MonitorAlertService.h"

#include "app/services/Notifier.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MetricFormat.h"
#include "monitor/PowerSampler.h"
#include "monitor/SystemMonitor.h"
#include "monitor/TemperatureUnit.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

namespace {

// Disks of this size or smaller (recovery and boot partitions) never raise the alert.
constexpr std::uint64_t smallestWatchedDisk = 9999999999ull;

qint64 limit(const platform::UserDefaults& defaults, const QString& key, qint64 fallback, Defaults::ClosedRange range) {
    return Defaults::sanitizedPercent(defaults.integerValue(key), fallback, range);
}

} // namespace

MonitorAlertService::MonitorAlertService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

MonitorAlertService& MonitorAlertService::shared() {
    static MonitorAlertService* service = [] {
        Services s;
        platform::Platform& platform = platform::Platform::shared();
        s.defaults = &platform.userDefaults();
        s.monitor = &SystemMonitor::shared();
        s.uptime = [&platform] { return platform.clock().uptime(); };
        s.post = [](const QString& title, const QString& body) { Notifier::post(title, body); };
        s.requestPermission = [] { Notifier::requestPermission(); };
        s.hasInternalBattery = [] { return PowerSampler::hasInternalBattery(); };
        s.language = [] { return L10n::shared().language(); };
        return new MonitorAlertService(std::move(s));
    }();
    return *service;
}

bool MonitorAlertService::anyEnabled(const platform::UserDefaults& defaults, bool hasInternalBattery) {
    return anyMonitorAlertEnabled(
        [&](AppFeature feature) {
            return isAvailable(feature, defaults) && (feature != AppFeature::monitorPower || hasInternalBattery);
        },
        [&](const QString& key) { return defaults.boolValue(key); });
}

bool MonitorAlertService::usable(const QString& key, AppFeature feature) const {
    return m_services.defaults->boolValue(key) && isAvailable(feature, *m_services.defaults) &&
        (feature != AppFeature::monitorPower || m_services.hasInternalBattery());
}

void MonitorAlertService::resetGates() {
    m_cpuUsageGate.reset();
    m_cpuTemperatureGate.reset();
    m_batteryTemperatureGate.reset();
}

void MonitorAlertService::syncWithPreferences() {
    const bool any = anyEnabled(*m_services.defaults, m_services.hasInternalBattery());
    if (any) {
        if (!m_subscription && m_services.monitor) {
            SystemMonitor* monitor = m_services.monitor;
            m_subscription = connect(monitor, &SystemMonitor::snapshotChanged, this,
                                     [this, monitor] { evaluate(monitor->snapshot()); });
            evaluate(monitor->snapshot());
        }
    } else {
        disconnect(m_subscription);
        m_subscription = {};
        resetGates();
    }
    if (m_services.monitor)
        m_services.monitor->setAlertsActive(any);
    if (any)
        m_services.requestPermission();
}

void MonitorAlertService::evaluate(const SystemSnapshot& snapshot) {
    const platform::UserDefaults& defaults = *m_services.defaults;
    if (!anyEnabled(defaults, m_services.hasInternalBattery())) {
        resetGates();
        return;
    }
    const MonitorAlertFeatureStrings& s = FeatureStrings::monitorAlerts(m_services.language());
    const QLocale c = QLocale::c();
    const TemperatureUnit unit = currentTemperatureUnit(defaults);

    if (usable(DefaultsKey::monitorAlertCPU, AppFeature::monitorCPU)) {
        const qint64 l = limit(defaults, DefaultsKey::monitorAlertCPUThreshold, 90, {50, 100});
        if (m_cpuUsageGate.shouldAlert(snapshot.cpuUsage, double(l) / 100, snapshot.cpuUsageReadAt))
            send(Kind::cpu, s.cpuTitle, TextFormat::fill(s.cpuBodyFormat, {l}, c));
    } else {
        m_cpuUsageGate.reset();
    }

    if (usable(DefaultsKey::monitorAlertCPUTemperature, AppFeature::monitorCPU)) {
        const qint64 l = limit(defaults, DefaultsKey::monitorAlertCPUTemperatureThreshold, 90, {70, 105});
        if (m_cpuTemperatureGate.shouldAlert(snapshot.cpuTemperature, double(l), snapshot.cpuTemperatureReadAt) &&
            snapshot.cpuTemperature)
            send(Kind::cpuTemperature, s.cpuTemperatureTitle,
                 TextFormat::fill(s.cpuTemperatureBodyFormat, {MetricFormat::temperature(*snapshot.cpuTemperature, unit)}, c));
    } else {
        m_cpuTemperatureGate.reset();
    }

    if (usable(DefaultsKey::monitorAlertBatteryTemperature, AppFeature::monitorPower)) {
        const qint64 l = limit(defaults, DefaultsKey::monitorAlertBatteryTemperatureThreshold, 40, {30, 50});
        if (m_batteryTemperatureGate.shouldAlert(snapshot.batteryTemperature, double(l),
                                                 snapshot.batteryTemperatureReadAt) &&
            snapshot.batteryTemperature)
            send(Kind::batteryTemperature, s.batteryTemperatureTitle,
                 TextFormat::fill(s.batteryTemperatureBodyFormat,
                                  {MetricFormat::temperature(*snapshot.batteryTemperature, unit)}, c));
    } else {
        m_batteryTemperatureGate.reset();
    }

    if (usable(DefaultsKey::monitorAlertMemory, AppFeature::monitorMemory) &&
        snapshot.memoryPressure == MemoryPressure::critical)
        send(Kind::memory, s.memoryTitle, s.memoryBody);

    if (usable(DefaultsKey::monitorAlertDisk, AppFeature::monitorDisk) && snapshot.disk) {
        const qint64 l = limit(defaults, DefaultsKey::monitorAlertDiskFreePercent, 10, {5, 30});
        for (const DiskDeviceReading& device : snapshot.disk->devices) {
            if (device.totalBytes > smallestWatchedDisk &&
                double(device.freeBytes) / double(device.totalBytes) * 100 < double(l)) {
                send(Kind::disk, s.diskTitle, TextFormat::fill(s.diskBodyFormat, {device.name, l}, c));
                break;
            }
        }
    }

    if (usable(DefaultsKey::monitorAlertBattery, AppFeature::monitorPower) && snapshot.power) {
        const qint64 l = limit(defaults, DefaultsKey::monitorAlertBatteryPercent, 15, {5, 50});
        const PowerReading& power = *snapshot.power;
        if (power.hasBattery && !power.isCharging && power.chargePercent && *power.chargePercent <= l)
            send(Kind::battery, s.batteryTitle, TextFormat::fill(s.batteryBodyFormat, {*power.chargePercent}, c));
    }
}

void MonitorAlertService::send(Kind kind, const QString& title, const QString& body) {
    const double now = m_services.uptime();
    const double cooldown =
        double(Defaults::sanitizedMonitorAlertCooldown(m_services.defaults->integerValue(DefaultsKey::monitorAlertCooldownMinutes))) * 60;
    const auto last = m_lastSent.find(kind);
    if (last != m_lastSent.end() && now - last->second < cooldown)
        return;
    m_lastSent[kind] = now;
    m_services.post(title, body);
}
