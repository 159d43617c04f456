#pragma once

#include "processes/KillProcessEntry.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

// The process killer's pure rules: reading `ps` text, protection, order and filter, folding by
// application, process trees and the administrator command.
namespace KillProcessSupport {

// The widest tree that is gathered: the level that reaches it is finished, then the walk stops.
inline constexpr int treeLimit = 4096;

// Rows from `ps -eo pid,ppid,pcpu,rss,comm` output: the header line skipped, malformed lines left
// out. Each row is a plain one, unverified (no start time) and named by its command's file name.
QList<KillProcessEntry> parsePS(const QString& output);

// Processes that are never ended: the first processes, this application, and the processes that
// hold the desktop together, by name or by path.
bool isProtected(qint32 pid, const QString& name, const QString& path);

bool numberComesBefore(double lhs, double rhs, qint32 lhsPID, qint32 rhsPID, bool ascending);
bool nameComesBefore(const QString& lhs, const QString& rhs, qint32 lhsPID, qint32 rhsPID, bool ascending);
// The rows in the chosen order, then those matching the query (by name, or by the exact PID).
QList<KillProcessEntry> sortedAndFiltered(const QList<KillProcessEntry>& entries, KillProcessSortBy sortBy,
                                          bool ascending, const QString& query);
// Highest CPU first; equal values keep their order.
void sortByCPU(QList<KillProcessEntry>& entries);

// One row per owner: `ownerOf` names each row's owner; an owner's row takes its members' CPU and
// memory and their count. Groups whose owner is not among the rows are left out.
QList<KillProcessEntry> groupedByApp(const QList<KillProcessEntry>& rows, const std::function<qint32(qint32)>& ownerOf);

// Every descendant of `root`, children first, then grandchildren …, each once, never the root.
QList<qint32> descendants(qint32 root, const QList<QPair<qint32, qint32>>& parents);

// A start time as `ps -o lstart=` prints it, on one line with single spaces; none when empty or
// when it holds anything but letters, digits, colons and spaces.
std::optional<QString> normalizedStartDescription(const QString& text);

// The shell clause that ends `pid` only while its printed start time is still `startDescription`
// (a normalized one).
QString adminClause(qint32 pid, const QString& startDescription, bool force);
// The clauses of one batch joined into one command for /bin/sh.
QString adminCommand(const QList<QPair<qint32, QString>>& targets, bool force);

// CPU use in percent of one core between two readings.
double cpuPercent(double cpuSecondsBefore, double cpuSecondsNow, double wallSecondsBetween);

} // namespace KillProcessSupport
