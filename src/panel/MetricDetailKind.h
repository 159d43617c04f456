#pragma once

#include "panel/PanelSectionID.h"

#include <QtCore/QString>
#include <array>
#include <optional>

struct Strings;

// The system monitor's detail pages, one per metric family. The menu panel names them in its
// focus requests and shows the page of one of them in its metric mode; a kind's raw value is its
// case name.
enum class MetricDetailKind {
    cpu,
    gpu,
    memory,
    network,
    disk,
    battery,
    power,
    fan,
    connectedDevices,
};

inline constexpr std::array<MetricDetailKind, 9> allMetricDetailKinds = {
    MetricDetailKind::cpu,     MetricDetailKind::gpu,   MetricDetailKind::memory,
    MetricDetailKind::network, MetricDetailKind::disk,  MetricDetailKind::battery,
    MetricDetailKind::power,   MetricDetailKind::fan,   MetricDetailKind::connectedDevices,
};

QString rawValue(MetricDetailKind kind);
// The kind with exactly that raw value; nothing for any other text.
std::optional<MetricDetailKind> metricDetailKindFromRaw(const QString& raw);

// The page's title: a field of `strings`; for the fan and connected devices the text of their
// own catalogs in the current interface language.
QString title(MetricDetailKind kind, const Strings& strings);
QString symbolName(MetricDetailKind kind);
// The panel section whose navigation the page belongs to.
PanelSectionID panelSection(MetricDetailKind kind);
