#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

// How hard the system is pressed for memory.
enum class MemoryPressure {
    normal,
    warning,
    critical,
    unknown,
};

QString rawValue(MemoryPressure pressure);

// The level from the kernel's memory stall figures (/proc/pressure/memory); none when the text
// is not such a table.
std::optional<MemoryPressure> memoryPressureFromPSI(const QByteArray& text);
