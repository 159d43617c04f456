#pragma once

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <optional>

// One row of the process list: a process, or an application with the helper processes folded
// under it.
struct KillProcessEntry {
    qint32 pid = 0; // for a folded row, the owning application's process
    qint32 ppid = 0;
    QString name;
    QString path; // the executable, else the first argument
    double cpuPercent = 0; // may pass 100 on several cores; for a folded row, the group's sum
    double memoryBytes = 0; // resident; for a folded row, the group's sum
    bool isRegularApp = false; // owns a window on the desktop
    std::optional<QString> bundleURL; // the application's desktop entry
    qint64 groupedCount = 1;
    bool isProtected = false;
    // Microseconds since 1970; none when the process could not be verified.
    std::optional<std::uint64_t> startedAt;

    qint32 id() const { return pid; }
    bool operator==(const KillProcessEntry&) const = default;
};

// The columns the list sorts by, stored by raw value.
enum class KillProcessSortBy { cpu, memory, name, pid };

namespace KillProcessSortByRaw {
inline constexpr std::array allCases{KillProcessSortBy::cpu, KillProcessSortBy::memory, KillProcessSortBy::name,
                                     KillProcessSortBy::pid};
QString rawValue(KillProcessSortBy sortBy);
// An unknown value is `cpu`.
KillProcessSortBy fromRaw(const QString& raw);
} // namespace KillProcessSortByRaw
