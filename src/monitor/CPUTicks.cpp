#include "monitor/CPUTicks.h"

#include <QtCore/QList>

namespace CPUTicksSupport {

std::optional<CPUTicks> fromProcStat(const QByteArray& stat) {
    const qsizetype start = stat.startsWith("cpu ") ? 0 : stat.indexOf("\ncpu ");
    if (start < 0)
        return std::nullopt;
    const qsizetype lineStart = start == 0 ? 0 : start + 1;
    const qsizetype end = stat.indexOf('\n', lineStart);
    const QList<QByteArray> fields = stat.mid(lineStart, end < 0 ? -1 : end - lineStart).simplified().split(' ');
    // cpu user nice system idle iowait irq softirq steal [guest guest_nice]; kernels before 2.6.11
    // lack steal and count it as 0.
    if (fields.size() < 8)
        return std::nullopt;
    std::uint64_t value[8] = {};
    for (int i = 1; i < std::min<qsizetype>(fields.size(), 9); ++i) {
        bool ok = false;
        value[i - 1] = fields[i].toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    const auto [user, nice, system, idle, iowait, irq, softirq, steal] = value;
    CPUTicks ticks;
    if (__builtin_add_overflow(user, nice, &ticks.busy) || __builtin_add_overflow(ticks.busy, system, &ticks.busy)
        || __builtin_add_overflow(ticks.busy, irq, &ticks.busy)
        || __builtin_add_overflow(ticks.busy, softirq, &ticks.busy)
        || __builtin_add_overflow(ticks.busy, steal, &ticks.busy)
        || __builtin_add_overflow(ticks.busy, idle, &ticks.total)
        || __builtin_add_overflow(ticks.total, iowait, &ticks.total))
        return std::nullopt;
    return ticks;
}

Usage usage(const std::optional<CPUTicks>& previous, double previousAt, const CPUTicks& current, double now) {
    if (!previous || current.total <= previous->total)
        return {};
    if (now - previousAt > maximumGap)
        return {std::nullopt, true};
    if (current.busy < previous->busy || current.waiting() < previous->waiting())
        return {};
    return {double(current.busy - previous->busy) / double(current.total - previous->total), false};
}

} // namespace CPUTicksSupport
