#include "monitor/MemoryPressure.h"

#include <QtCore/QList>

QString rawValue(MemoryPressure pressure) {
    switch (pressure) {
    case MemoryPressure::normal:
        return QStringLiteral("normal");
    case MemoryPressure::warning:
        return QStringLiteral("warning");
    case MemoryPressure::critical:
        return QStringLiteral("critical");
    case MemoryPressure::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<MemoryPressure> memoryPressureFromPSI(const QByteArray& text) {
    // "some avg10=1.25 avg60=… total=…" and "full avg10=…": the share of the last ten seconds in
    // which some task, or every runnable task, waited for memory.
    std::optional<double> some, full;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith("avg10="))
            continue;
        bool ok = false;
        const double share = fields[1].mid(6).toDouble(&ok);
        if (!ok || !(share >= 0))
            return std::nullopt;
        if (fields[0] == "some")
            some = share;
        else if (fields[0] == "full")
            full = share;
    }
    if (!some || !full)
        return std::nullopt;
    // Critical when every task stalled on memory for a tenth of the time: the stall at which the
    // application's own critical warning fires (LinuxMemoryPressure). Warning at the same share
    // for some task.
    if (*full >= 10)
        return MemoryPressure::critical;
    if (*some >= 10)
        return MemoryPressure::warning;
    return MemoryPressure::normal;
}
