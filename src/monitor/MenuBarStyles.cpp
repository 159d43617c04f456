#include "monitor/MenuBarStyles.h"

#include "core/localization/Strings.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MetricFormat.h"
#include "platform/settings/UserDefaults.h"

namespace MenuBarStyles {
namespace {

QString stored(const platform::UserDefaults& defaults, const QString& key, QString (*sanitize)(const QString&)) {
    return sanitize(defaults.stringValue(key).value_or(QString()));
}

} // namespace

QString rawValue(MenuBarPreset preset) {
    return preset == MenuBarPreset::readable ? QStringLiteral("readable") : QStringLiteral("dense");
}
QString rawValue(MemoryMenuBarStyle style) {
    switch (style) {
    case MemoryMenuBarStyle::dot: return QStringLiteral("dot");
    case MemoryMenuBarStyle::percent: return QStringLiteral("percent");
    case MemoryMenuBarStyle::both: return QStringLiteral("both");
    }
    return {};
}
QString rawValue(MonitorMemoryMetric metric) {
    return metric == MonitorMemoryMetric::app ? QStringLiteral("app") : QStringLiteral("used");
}
QString rawValue(MenuBarLabelStyle style) {
    return style == MenuBarLabelStyle::classic ? QStringLiteral("classic") : QStringLiteral("compact");
}
QString rawValue(MenuBarBlockStyle style) {
    return style == MenuBarBlockStyle::readable ? QStringLiteral("readable") : QStringLiteral("dense");
}
QString rawValue(MenuBarMetricSpacing spacing) {
    return spacing == MenuBarMetricSpacing::standard ? QStringLiteral("standard") : QStringLiteral("compact");
}
QString rawValue(MenuBarMetricAppearance appearance) {
    return appearance == MenuBarMetricAppearance::bars ? QStringLiteral("bars") : QStringLiteral("values");
}

MenuBarPreset currentPreset(const platform::UserDefaults& defaults) {
    return stored(defaults, DefaultsKey::menuBarPreset, Defaults::sanitizedMenuBarPreset) == u"readable"
               ? MenuBarPreset::readable
               : MenuBarPreset::dense;
}

MemoryMenuBarStyle currentMemoryStyle(const platform::UserDefaults& defaults) {
    const QString raw = stored(defaults, DefaultsKey::menuBarMemoryStyle, Defaults::sanitizedMenuBarMemoryStyle);
    if (raw == u"dot")
        return MemoryMenuBarStyle::dot;
    if (raw == u"both")
        return MemoryMenuBarStyle::both;
    return MemoryMenuBarStyle::percent;
}

MonitorMemoryMetric currentMemoryMetric(const platform::UserDefaults& defaults) {
    return stored(defaults, DefaultsKey::monitorMemoryMetric, Defaults::sanitizedMonitorMemoryMetric) == u"app"
               ? MonitorMemoryMetric::app
               : MonitorMemoryMetric::used;
}

MenuBarLabelStyle currentLabelStyle(const platform::UserDefaults& defaults) {
    return stored(defaults, DefaultsKey::menuBarLabelStyle, Defaults::sanitizedMenuBarLabelStyle) == u"classic"
               ? MenuBarLabelStyle::classic
               : MenuBarLabelStyle::compact;
}

MenuBarMetricSpacing currentSpacing(const platform::UserDefaults& defaults) {
    return stored(defaults, DefaultsKey::menuBarMetricSpacing, Defaults::sanitizedMenuBarMetricSpacing) == u"compact"
               ? MenuBarMetricSpacing::compact
               : MenuBarMetricSpacing::standard;
}

MenuBarMetricAppearance currentAppearance(const platform::UserDefaults& defaults) {
    return stored(defaults, DefaultsKey::menuBarMetricAppearance, Defaults::sanitizedMenuBarMetricAppearance) ==
                   u"bars"
               ? MenuBarMetricAppearance::bars
               : MenuBarMetricAppearance::values;
}

bool showsDot(MemoryMenuBarStyle style) { return style != MemoryMenuBarStyle::percent; }

std::optional<std::uint64_t> memoryValue(MonitorMemoryMetric metric, const SystemSnapshot& snapshot) {
    return MetricFormat::selectedMemory(snapshot.memoryUsed, snapshot.memoryAppUsed, rawValue(metric));
}

QList<double> memoryHistory(MonitorMemoryMetric metric, const SystemSnapshot& snapshot) {
    return metric == MonitorMemoryMetric::app ? snapshot.memoryAppHistory : snapshot.memoryHistory;
}

QString memoryTitle(MonitorMemoryMetric metric, const Strings& strings) {
    return metric == MonitorMemoryMetric::app ? strings.memoryMetricApp : strings.memoryMetricUsed;
}

} // namespace MenuBarStyles
