#include "monitor/MenuBarRenderer.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "fan/FanControlPolicy.h"
#include "monitor/BatteryTimeSupport.h"
#include "monitor/DiskMenuBarStyle.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "monitor/MenuBarUsageBarSupport.h"
#include "monitor/MetricFormat.h"
#include "monitor/PeripheralBatteryModel.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace MenuBarRenderer {
namespace {

using M = MenuBarMetric;
using Segments = QList<MenuBarSegment>;

const QString percentReserve = QStringLiteral("100%");
const QString temperatureReserve = QStringLiteral("999°");
const QString combinedReserve = QStringLiteral("100% 999°");

struct Context {
    const SystemSnapshot& snapshot;
    const QList<MenuBarMetric>& metrics;
    const platform::UserDefaults& defaults;
    bool bars = false;
    bool combine = false;
    TemperatureUnit unit = TemperatureUnit::celsius;

    bool lists(MenuBarMetric metric) const { return metrics.contains(metric); }
    QString temperatureLabel(const QString& name) const { return name + MetricFormat::temperatureUnitSuffix(unit); }
    std::optional<QString> temperature(const std::optional<double>& celsius) const {
        if (!celsius)
            return std::nullopt;
        return MetricFormat::temperatureCompact(*celsius, unit);
    }
};

// A usage that is not a number is no reading: it shows nothing rather than a made-up figure.
std::optional<double> usage(const std::optional<double>& fraction) {
    if (!fraction || !std::isfinite(*fraction))
        return std::nullopt;
    return fraction;
}

Segments usageMetric(const Context& c, const QString& label, const std::optional<double>& reading) {
    const auto fraction = usage(reading);
    if (!fraction)
        return {};
    if (c.bars)
        return {MenuBarSegment::usageBar(label, *fraction)};
    return {MenuBarSegment::metricBlock(label, *percentText(*fraction), percentReserve)};
}

Segments temperatureMetric(const Context& c, const QString& name, const std::optional<double>& celsius) {
    const auto text = c.temperature(celsius);
    if (!text)
        return {};
    return {MenuBarSegment::metricBlock(c.temperatureLabel(name), *text, temperatureReserve)};
}

// The usage and temperature of one chip in one block, at the first of the pair in the list.
Segments combinedChip(const Context& c, const QString& name, M usageMetricCase, const std::optional<double>& reading,
                      M temperatureMetricCase, const std::optional<double>& celsius) {
    const auto fraction = c.lists(usageMetricCase) ? usage(reading) : std::nullopt;
    const auto usageText = fraction ? percentText(*fraction) : std::nullopt;
    const auto temperature = c.lists(temperatureMetricCase) ? c.temperature(celsius) : std::nullopt;
    if (usageText && temperature)
        return {MenuBarSegment::metricBlock(name, *usageText + QLatin1Char(' ') + *temperature, combinedReserve)};
    if (usageText)
        return {MenuBarSegment::metricBlock(name, *usageText, percentReserve)};
    if (temperature)
        return {MenuBarSegment::metricBlock(c.temperatureLabel(name), *temperature, temperatureReserve)};
    return {};
}

Segments combinedBattery(const Context& c) {
    const auto& power = c.snapshot.power;
    const bool hasPercent = c.lists(M::battery) && power && power->chargePercent;
    const int percent = hasPercent ? std::clamp(*power->chargePercent, 0, 100) : 0;
    const auto temperature = c.lists(M::batteryTemperature) ? c.temperature(c.snapshot.batteryTemperature) : std::nullopt;
    if (hasPercent && temperature)
        return {MenuBarSegment::metricBlock(QStringLiteral("BAT"),
                                            QString::number(percent) + QStringLiteral("% ") + *temperature,
                                            combinedReserve)};
    if (hasPercent)
        return {MenuBarSegment::batteryBlock(*power->chargePercent, power->isCharging)};
    if (temperature)
        return {MenuBarSegment::metricBlock(c.temperatureLabel(QStringLiteral("BAT")), *temperature,
                                            temperatureReserve)};
    return {};
}

Segments memoryMetric(const Context& c) {
    const MemoryMenuBarStyle style = MenuBarStyles::currentMemoryStyle(c.defaults);
    const auto used = MenuBarStyles::memoryValue(MenuBarStyles::currentMemoryMetric(c.defaults), c.snapshot);
    const std::optional<MemoryPressure> pressure =
        MenuBarStyles::showsDot(style) ? std::optional(c.snapshot.memoryPressure) : std::nullopt;
    const QString label = QStringLiteral("RAM");
    if (c.bars)
        return {MenuBarSegment::usageBar(label, MenuBarUsageBarSupport::memoryFraction(used, c.snapshot.memoryTotal),
                                         pressure)};
    if (style == MemoryMenuBarStyle::dot)
        return {MenuBarSegment::metricBlock(label, QString(), QString(), pressure)};
    return {MenuBarSegment::metricBlock(label, MetricFormat::menuBarMemoryPercent(used, c.snapshot.memoryTotal),
                                        percentReserve, pressure)};
}

Segments diskUsageMetric(const Context& c) {
    if (!c.snapshot.disk || c.snapshot.disk->devices.isEmpty())
        return {};
    const auto& devices = c.snapshot.disk->devices;
    const auto internal = std::find_if(devices.begin(), devices.end(), [](const auto& d) { return d.isInternal; });
    const DiskDeviceReading& device = internal != devices.end() ? *internal : devices.first();
    const DiskMenuBarStyle style = DiskMenuBarStyleSupport::current(c.defaults);
    const QString label = QStringLiteral("DSK");
    if (c.bars && DiskMenuBarStyleSupport::showsPercentage(style))
        return {MenuBarSegment::usageBar(label, device.usedFraction())};
    return {MenuBarSegment::metricBlock(label, DiskMenuBarStyleSupport::value(style, device),
                                        DiskMenuBarStyleSupport::minimumValue(style))};
}

Segments diskActivityMetric(const Context& c) {
    if (!c.snapshot.disk)
        return {};
    double read = 0;
    double write = 0;
    bool any = false;
    for (const DiskDeviceReading& device : c.snapshot.disk->uniqueIODevices()) {
        if (device.readBytesPerSec) {
            read += *device.readBytesPerSec;
            any = true;
        }
        if (device.writeBytesPerSec) {
            write += *device.writeBytesPerSec;
            any = true;
        }
    }
    if (!any)
        return {};
    return {MenuBarSegment::diskActivityBlock(MetricFormat::bytesPerSecCompact(read),
                                              MetricFormat::bytesPerSecCompact(write))};
}

Segments batteryTimeMetric(const Context& c) {
    const auto& power = c.snapshot.power;
    if (!power)
        return {};
    const QString label = QStringLiteral("BAT");
    const QString reserve = QStringLiteral("99h 59m");
    if (power->timeRemainingSeconds)
        if (const auto text = BatteryTimeSupport::formatted(*power->timeRemainingSeconds))
            return {MenuBarSegment::metricBlock(label, *text, reserve)};
    if (power->hasBattery && !power->externalConnected && !power->isCharging)
        return {MenuBarSegment::metricBlock(label, QStringLiteral("..."), reserve)};
    return {};
}

Segments metricSegments(const Context& c, MenuBarMetric metric, bool& cpuDone, bool& gpuDone, bool& batteryDone) {
    const SystemSnapshot& s = c.snapshot;
    if (c.combine) {
        switch (metric) {
        case M::cpu:
        case M::cpuTemperature:
            if (std::exchange(cpuDone, true))
                return {};
            return combinedChip(c, QStringLiteral("CPU"), M::cpu, s.cpuUsage, M::cpuTemperature, s.cpuTemperature);
        case M::gpu:
        case M::gpuTemperature:
            if (std::exchange(gpuDone, true))
                return {};
            return combinedChip(c, QStringLiteral("GPU"), M::gpu, s.gpuUsage, M::gpuTemperature, s.gpuTemperature);
        case M::battery:
        case M::batteryTemperature:
            if (std::exchange(batteryDone, true))
                return {};
            return combinedBattery(c);
        default: break;
        }
    }
    switch (metric) {
    case M::cpu: return usageMetric(c, QStringLiteral("CPU"), s.cpuUsage);
    case M::gpu: return usageMetric(c, QStringLiteral("GPU"), s.gpuUsage);
    case M::cpuTemperature: return temperatureMetric(c, QStringLiteral("CPU"), s.cpuTemperature);
    case M::gpuTemperature: return temperatureMetric(c, QStringLiteral("GPU"), s.gpuTemperature);
    case M::batteryTemperature: return temperatureMetric(c, QStringLiteral("BAT"), s.batteryTemperature);
    case M::memory: return memoryMetric(c);
    case M::diskUsage: return diskUsageMetric(c);
    case M::diskActivity: return diskActivityMetric(c);
    case M::network:
        if (!s.netDownBytesPerSec || !s.netUpBytesPerSec)
            return {};
        return {MenuBarSegment::networkBlock(MetricFormat::bytesPerSecCompact(*s.netDownBytesPerSec),
                                             MetricFormat::bytesPerSecCompact(*s.netUpBytesPerSec))};
    case M::battery:
        if (!s.power || !s.power->chargePercent)
            return {};
        return {MenuBarSegment::batteryBlock(*s.power->chargePercent, s.power->isCharging)};
    case M::batteryTime: return batteryTimeMetric(c);
    case M::peripheralBattery:
        if (const auto figure = PeripheralBatterySupport::menuBarMetric(s.peripheralBatteries))
            return {MenuBarSegment::metricBlock(figure->label, figure->value, QStringLiteral("100%+9"))};
        return {};
    case M::power:
        if (!s.power || !s.power->systemWatts)
            return {};
        return {MenuBarSegment::metricBlock(QStringLiteral("PWR"), MetricFormat::wattsCompact(*s.power->systemWatts),
                                            QStringLiteral("99W"))};
    case M::fanSpeed:
        if (const auto value = FanControlPolicy::menuBarValue(s.fanSpeeds)) {
            QStringList reserve;
            for (qsizetype i = 0; i < s.fanSpeeds.size(); ++i)
                reserve << QStringLiteral("20000");
            return {MenuBarSegment::metricBlock(QStringLiteral("RPM"), *value, reserve.join(QLatin1Char('/')))};
        }
        return {};
    case M::connectedDevices:
        return {MenuBarSegment::metricBlock(FeatureStrings::connectedDevices(L10n::shared().language()).menuBarLabel,
                                            QString::number(s.connectedDevices.size()), QStringLiteral("99"))};
    }
    return {};
}

} // namespace

QList<Segments> blockGroups(const SystemSnapshot& snapshot, const QList<MenuBarMetric>& metrics,
                            const platform::UserDefaults& defaults) {
    Context c{snapshot, metrics, defaults};
    c.bars = MenuBarStyles::currentAppearance(defaults) == MenuBarMetricAppearance::bars;
    c.combine = !c.bars && defaults.boolValue(DefaultsKey::menuBarCombineTemperatures);
    c.unit = currentTemperatureUnit(defaults);
    bool cpuDone = false;
    bool gpuDone = false;
    bool batteryDone = false;
    QList<Segments> groups;
    for (const MenuBarMetric metric : metrics)
        groups << metricSegments(c, metric, cpuDone, gpuDone, batteryDone);
    return groups;
}

Segments segments(const SystemSnapshot& snapshot, const QList<MenuBarMetric>& metrics,
                  const platform::UserDefaults& defaults) {
    const QString glue = MenuBarSpacingSupport::blockGlue(false, MenuBarStyles::currentSpacing(defaults));
    Segments line;
    for (const Segments& group : blockGroups(snapshot, metrics, defaults)) {
        if (group.isEmpty())
            continue;
        if (!line.isEmpty())
            line << MenuBarSegment::glue(glue);
        line << group;
    }
    return line;
}

QString batterySymbol(int percent, bool isCharging) {
    if (isCharging)
        return QStringLiteral("battery.100.bolt");
    const int p = std::clamp(percent, 0, 100);
    if (p >= 85)
        return QStringLiteral("battery.100");
    if (p >= 60)
        return QStringLiteral("battery.75");
    if (p >= 35)
        return QStringLiteral("battery.50");
    if (p >= 10)
        return QStringLiteral("battery.25");
    return QStringLiteral("battery.0");
}

std::optional<QString> percentText(double fraction) {
    if (!std::isfinite(fraction))
        return std::nullopt;
    return QString::number(static_cast<int>(std::round(std::clamp(fraction, 0.0, 1.0) * 100))) + QLatin1Char('%');
}

QString plainText(const MenuBarSegment& segment) {
    using K = MenuBarSegment::Kind;
    switch (segment.kind) {
    case K::metricBlock:
        return segment.value.isEmpty() ? segment.text : segment.text + QLatin1Char(' ') + segment.value;
    case K::usageBarBlock:
        return segment.text + QLatin1Char(' ') +
               (segment.fraction ? percentText(*segment.fraction).value_or(QStringLiteral("--%")) : QStringLiteral("--%"));
    case K::networkBlock:
        return QStringLiteral("↓") + segment.first + QStringLiteral(" ↑") + segment.second;
    case K::diskActivityBlock:
        return QLatin1Char('R') + segment.first + QStringLiteral(" W") + segment.second;
    case K::batteryBlock:
        return QString::number(std::clamp(segment.percent, 0, 100)) + QLatin1Char('%');
    default: return segment.text;
    }
}

} // namespace MenuBarRenderer
