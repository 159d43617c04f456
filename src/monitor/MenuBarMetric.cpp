#include "monitor/MenuBarMetric.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/PowerSampler.h"
#include "monitor/SystemMonitor.h"
#include "platform/settings/UserDefaults.h"

namespace MenuBarMetricSupport {
namespace {

enum class Needs { nothing, internalBattery, fanTelemetry };

struct Record {
    MenuBarMetric metric;
    const char16_t* raw;
    const char16_t* symbol;
    AppFeature feature;
    const char16_t* key;
    Needs needs;
    MetricDetailKind detail;
};

using F = AppFeature;
using D = MetricDetailKind;
constexpr Record records[] = {
    {M::cpu, u"cpu", u"cpu", F::monitorCPU, u"menuBarCPU", Needs::nothing, D::cpu},
    {M::gpu, u"gpu", u"rectangle.connected.to.line.below", F::monitorGPU, u"menuBarGPU", Needs::nothing, D::gpu},
    {M::memory, u"memory", u"memorychip", F::monitorMemory, u"menuBarMemory", Needs::nothing, D::memory},
    {M::cpuTemperature, u"cpuTemperature", u"cpu", F::monitorCPU, u"menuBarCPUTemperature", Needs::nothing, D::cpu},
    {M::gpuTemperature, u"gpuTemperature", u"rectangle.connected.to.line.below", F::monitorGPU,
     u"menuBarGPUTemperature", Needs::nothing, D::gpu},
    {M::batteryTemperature, u"batteryTemperature", u"battery.100", F::monitorPower, u"menuBarBatteryTemperature",
     Needs::internalBattery, D::battery},
    {M::network, u"network", u"network", F::monitorNetwork, u"menuBarNetwork", Needs::nothing, D::network},
    {M::diskUsage, u"diskUsage", u"internaldrive", F::monitorDisk, u"menuBarDiskUsage", Needs::nothing, D::disk},
    {M::diskActivity, u"diskActivity", u"internaldrive.fill", F::monitorDisk, u"menuBarDiskActivity", Needs::nothing,
     D::disk},
    {M::battery, u"battery", u"battery.100", F::monitorPower, u"menuBarBattery", Needs::internalBattery, D::battery},
    {M::batteryTime, u"batteryTime", u"clock", F::monitorPower, u"menuBarBatteryTime", Needs::internalBattery,
     D::power},
    {M::peripheralBattery, u"peripheralBattery", u"keyboard", F::monitorPower, u"menuBarPeripheralBattery",
     Needs::nothing, D::battery},
    {M::power, u"power", u"powerplug.fill", F::monitorPower, u"menuBarPower", Needs::nothing, D::power},
    {M::fanSpeed, u"fanSpeed", u"fanblades", F::fanControl, u"menuBarFanSpeed", Needs::fanTelemetry, D::fan},
    {M::connectedDevices, u"connectedDevices", u"cable.connector", F::connectedDevices, u"menuBarConnectedDevices",
     Needs::nothing, D::connectedDevices},
};

const Record& record(MenuBarMetric metric) { return records[static_cast<int>(metric)]; }

bool passes(MenuBarMetric metric, const platform::UserDefaults& defaults, const Hardware& hardware) {
    return defaults.boolValue(defaultsKey(metric)) && isAvailable(feature(metric), defaults) &&
           isAvailableOnHardware(metric, hardware);
}

} // namespace

Hardware Hardware::current() {
    return {.internalBattery = PowerSampler::hasInternalBattery(), .fanTelemetry = SystemMonitor::fanTelemetryAvailable()};
}

QString rawValue(MenuBarMetric metric) { return QString::fromUtf16(record(metric).raw); }

std::optional<MenuBarMetric> fromRaw(const QString& raw) {
    for (const Record& r : records)
        if (raw == QStringView(r.raw))
            return r.metric;
    return std::nullopt;
}

QString title(MenuBarMetric metric, const Strings& s) {
    const AppLanguage language = L10n::shared().language();
    switch (metric) {
    case M::cpu: return s.monitorShowCPU;
    case M::gpu: return s.monitorShowGPU;
    case M::memory: return s.monitorShowMemory;
    case M::cpuTemperature: return s.monitorShowCPUTemperature;
    case M::gpuTemperature: return s.monitorShowGPUTemperature;
    case M::batteryTemperature: return s.monitorShowBatteryTemperature;
    case M::network: return s.monitorShowNetwork;
    case M::diskUsage: return s.monitorItemDiskUsage;
    case M::diskActivity: return s.monitorItemDiskActivity;
    case M::battery: return s.batteryLabel;
    case M::batteryTime: return FeatureStrings::batteryTime(language).title;
    case M::peripheralBattery: return s.monitorShowPeripheralBattery;
    case M::power: return s.monitorShowPowerLabel;
    case M::fanSpeed: return FeatureStrings::fanControl(language).menuBarTitle;
    case M::connectedDevices: return FeatureStrings::connectedDevices(language).title;
    }
    return {};
}

QString symbolName(MenuBarMetric metric) { return QString::fromUtf16(record(metric).symbol); }
AppFeature feature(MenuBarMetric metric) { return record(metric).feature; }
QString defaultsKey(MenuBarMetric metric) { return QString::fromUtf16(record(metric).key); }
MetricDetailKind detailKind(MenuBarMetric metric) { return record(metric).detail; }

bool isAvailableOnHardware(MenuBarMetric metric, const Hardware& hardware) {
    switch (record(metric).needs) {
    case Needs::nothing: return true;
    case Needs::internalBattery: return hardware.internalBattery;
    case Needs::fanTelemetry: return hardware.fanTelemetry;
    }
    return false;
}

QList<MenuBarMetric> order(const platform::UserDefaults& defaults) {
    QList<MenuBarMetric> metrics;
    for (const QString& raw :
         Defaults::sanitizedMenuBarMetricOrder(defaults.stringValue(DefaultsKey::menuBarMetricOrder).value_or(QString())))
        if (const auto metric = fromRaw(raw))
            metrics << *metric;
    return metrics;
}

void setOrder(const QList<MenuBarMetric>& metrics, platform::UserDefaults& defaults) {
    QStringList raws;
    for (const MenuBarMetric metric : metrics)
        raws << rawValue(metric);
    defaults.setValue(DefaultsKey::menuBarMetricOrder, raws.join(QLatin1Char(',')));
}

QList<MenuBarMetric> enabled(const platform::UserDefaults& defaults, const Hardware& hardware) {
    QList<MenuBarMetric> shown;
    for (const MenuBarMetric metric : order(defaults))
        if (passes(metric, defaults, hardware))
            shown << metric;
    return shown;
}

bool anyEnabled(const platform::UserDefaults& defaults, const Hardware& hardware) {
    for (const MenuBarMetric metric : allCases)
        if (passes(metric, defaults, hardware))
            return true;
    return false;
}

} // namespace MenuBarMetricSupport
