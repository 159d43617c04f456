#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// The kinds of use apps are ranked by.
enum class BreakdownKind { cpu, gpu, memory, energy, network };

inline constexpr std::array<BreakdownKind, 5> allBreakdownKinds{BreakdownKind::cpu, BreakdownKind::gpu,
                                                                 BreakdownKind::memory, BreakdownKind::energy,
                                                                 BreakdownKind::network};
QString rawValue(BreakdownKind kind);
std::optional<BreakdownKind> breakdownKindFromRaw(const QString& raw);

// One row of a ranking: an app and how much it uses. `value` is a percentage (cpu, gpu, energy),
// bytes (memory) or bytes per second received plus sent (network, which also carries both
// directions).
struct ProcessUsage {
    qint32 pid = 0;
    QString name;
    double value = 0;
    std::optional<double> networkDownBytesPerSec;
    std::optional<double> networkUpBytesPerSec;

    bool operator==(const ProcessUsage&) const = default;
};
