#include "panel/MetricDetailKind.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"

namespace {

struct KindRecord {
    MetricDetailKind kind;
    const char16_t* raw;
    const char16_t* symbol;
    PanelSectionID section;
};

constexpr KindRecord records[] = {
    {MetricDetailKind::cpu, u"cpu", u"cpu", PanelSectionID::system},
    {MetricDetailKind::gpu, u"gpu", u"rectangle.connected.to.line.below", PanelSectionID::system},
    {MetricDetailKind::memory, u"memory", u"memorychip", PanelSectionID::system},
    {MetricDetailKind::network, u"network", u"network", PanelSectionID::network},
    {MetricDetailKind::disk, u"disk", u"internaldrive", PanelSectionID::disk},
    {MetricDetailKind::battery, u"battery", u"battery.100", PanelSectionID::power},
    {MetricDetailKind::power, u"power", u"powerplug.fill", PanelSectionID::power},
    {MetricDetailKind::fan, u"fan", u"fanblades", PanelSectionID::fanControl},
    {MetricDetailKind::connectedDevices, u"connectedDevices", u"cable.connector", PanelSectionID::system},
};

const KindRecord& record(MetricDetailKind kind) { return records[static_cast<std::size_t>(kind)]; }

} // namespace

QString rawValue(MetricDetailKind kind) { return QString::fromUtf16(record(kind).raw); }

std::optional<MetricDetailKind> metricDetailKindFromRaw(const QString& raw) {
    for (const KindRecord& r : records) {
        if (raw == QStringView(r.raw))
            return r.kind;
    }
    return std::nullopt;
}

QString title(MetricDetailKind kind, const Strings& strings) {
    switch (kind) {
    case MetricDetailKind::cpu:
        return strings.cpuLabel;
    case MetricDetailKind::gpu:
        return strings.gpuLabel;
    case MetricDetailKind::memory:
        return strings.memorySection;
    case MetricDetailKind::network:
        return strings.networkSection;
    case MetricDetailKind::disk:
        return strings.diskSection;
    case MetricDetailKind::battery:
        return strings.batteryLabel;
    case MetricDetailKind::power:
        return strings.powerSection;
    case MetricDetailKind::fan:
        return FeatureStrings::fanControl(L10n::shared().language()).menuBarTitle;
    case MetricDetailKind::connectedDevices:
        return AppFeatureTexts::hubTitle(AppFeature::connectedDevices);
    }
    return {};
}

QString symbolName(MetricDetailKind kind) { return QString::fromUtf16(record(kind).symbol); }

PanelSectionID panelSection(MetricDetailKind kind) { return record(kind).section; }
