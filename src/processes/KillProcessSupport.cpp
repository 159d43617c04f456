#include "processes/KillProcessSupport.h"

#include <QtCore/QCollator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <unistd.h>

namespace KillProcessSortByRaw {

QString rawValue(KillProcessSortBy sortBy) {
    switch (sortBy) {
    case KillProcessSortBy::cpu: return QStringLiteral("cpu");
    case KillProcessSortBy::memory: return QStringLiteral("memory");
    case KillProcessSortBy::name: return QStringLiteral("name");
    case KillProcessSortBy::pid: return QStringLiteral("pid");
    }
    return QStringLiteral("cpu");
}

KillProcessSortBy fromRaw(const QString& raw) {
    for (const KillProcessSortBy sortBy : allCases)
        if (rawValue(sortBy) == raw)
            return sortBy;
    return KillProcessSortBy::cpu;
}

} // namespace KillProcessSortByRaw

namespace KillProcessSupport {

namespace {

QString trimmedBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The first four space-separated fields and the rest of the line; none without a fifth field.
std::optional<std::pair<QStringList, QString>> psFields(const QString& line) {
    QStringList fields;
    qsizetype at = 0;
    const qsizetype size = line.size();
    while (fields.size() < 4) {
        while (at < size && line.at(at) == QLatin1Char(' '))
            ++at;
        if (at >= size)
            return std::nullopt;
        const qsizetype start = at;
        while (at < size && line.at(at) != QLatin1Char(' '))
            ++at;
        fields.append(line.mid(start, at - start));
    }
    // The fourth field must end at a space with something after it.
    if (at + 1 >= size)
        return std::nullopt;
    return std::pair{fields, line.mid(at + 1)};
}

QString lastPathComponent(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

} // namespace

QList<KillProcessEntry> parsePS(const QString& output) {
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<KillProcessEntry> rows;
    if (lines.size() < 2)
        return rows;
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const auto fields = psFields(lines.at(index));
        if (!fields)
            continue;
        const QStringList& f = fields->first;
        bool ok = false;
        const qint32 pid = f.at(0).toInt(&ok);
        if (!ok || pid < 1)
            continue;
        const qint32 ppid = f.at(1).toInt(&ok);
        if (!ok)
            continue;
        const double cpu = f.at(2).toDouble(&ok);
        if (!ok)
            continue;
        const double resident = f.at(3).toDouble(&ok);
        KillProcessEntry row;
        row.pid = pid;
        row.ppid = ppid;
        row.cpuPercent = cpu;
        row.memoryBytes = ok ? resident * 1024 : 0;
        row.path = trimmedBlanks(fields->second);
        row.name = row.path.contains(QLatin1Char('/')) ? lastPathComponent(row.path) : row.path;
        row.isProtected = isProtected(pid, row.name, row.path);
        rows.append(row);
    }
    return rows;
}

bool isProtected(qint32 pid, const QString& name, const QString& path) {
    if (pid <= 1 || pid == ::getpid())
        return true;
    // This application's names, the names the desktop cannot lose, and the ones the other
    // platform's rule names, which cost nothing to keep.
    static const QSet<QString> names{
        QStringLiteral("kernel_task"), QStringLiteral("launchd"),  QStringLiteral("windowserver"),
        QStringLiteral("loginwindow"), QStringLiteral("quorvelle"), QStringLiteral("quorvelle (developer)"),
        QStringLiteral("quorvelledeveloper"), QStringLiteral("xorg"), QStringLiteral("xwayland"),
        QStringLiteral("gdm"),         QStringLiteral("gdm3"),     QStringLiteral("lightdm"),
        QStringLiteral("sddm"),        QStringLiteral("systemd"),  QStringLiteral("dbus-daemon"),
    };
    if (names.contains(trimmedBlanks(name).toLower()))
        return true;
    const QString lowered = path.trimmed().toLower();
    static const QStringList endings{
        QStringLiteral("/windowserver"), QStringLiteral("/loginwindow"), QStringLiteral("/launchd"),
        QStringLiteral("/xorg"),         QStringLiteral("/xwayland"),    QStringLiteral("/gdm"),
        QStringLiteral("/gdm3"),         QStringLiteral("/lightdm"),     QStringLiteral("/sddm"),
        QStringLiteral("/systemd"),      QStringLiteral("/dbus-daemon"),
    };
    return std::any_of(endings.cbegin(), endings.cend(), [&](const QString& end) { return lowered.endsWith(end); });
}

bool numberComesBefore(double lhs, double rhs, qint32 lhsPID, qint32 rhsPID, bool ascending) {
    if (lhs == rhs)
        return lhsPID < rhsPID;
    return ascending ? lhs < rhs : lhs > rhs;
}

bool nameComesBefore(const QString& lhs, const QString& rhs, qint32 lhsPID, qint32 rhsPID, bool ascending) {
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(lhs, rhs);
    if (order == 0)
        return lhsPID < rhsPID;
    return ascending ? order < 0 : order > 0;
}

QList<KillProcessEntry> sortedAndFiltered(const QList<KillProcessEntry>& entries, KillProcessSortBy sortBy,
                                          bool ascending, const QString& query) {
    QList<KillProcessEntry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const KillProcessEntry& a, const KillProcessEntry& b) {
        switch (sortBy) {
        case KillProcessSortBy::cpu: return numberComesBefore(a.cpuPercent, b.cpuPercent, a.pid, b.pid, ascending);
        case KillProcessSortBy::memory:
            return numberComesBefore(a.memoryBytes, b.memoryBytes, a.pid, b.pid, ascending);
        case KillProcessSortBy::pid: return numberComesBefore(double(a.pid), double(b.pid), a.pid, b.pid, ascending);
        case KillProcessSortBy::name: return nameComesBefore(a.name, b.name, a.pid, b.pid, ascending);
        }
        return false;
    });
    const QString needle = trimmedBlanks(query).toLower();
    if (needle.isEmpty())
        return sorted;
    QList<KillProcessEntry> kept;
    for (const KillProcessEntry& entry : sorted)
        if (entry.name.toLower().contains(needle) || QString::number(entry.pid) == needle)
            kept.append(entry);
    return kept;
}

void sortByCPU(QList<KillProcessEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const KillProcessEntry& a, const KillProcessEntry& b) { return a.cpuPercent > b.cpuPercent; });
}

QList<KillProcessEntry> groupedByApp(const QList<KillProcessEntry>& rows, const std::function<qint32(qint32)>& ownerOf) {
    QList<qint32> order;
    QHash<qint32, QList<const KillProcessEntry*>> groups;
    for (const KillProcessEntry& row : rows) {
        qint32 owner = ownerOf(row.pid);
        if (owner < 1)
            owner = row.pid;
        auto& members = groups[owner];
        if (members.isEmpty())
            order.append(owner);
        members.append(&row);
    }
    QList<KillProcessEntry> result;
    for (const qint32 owner : order) {
        const auto& members = groups.value(owner);
        const auto found = std::find_if(members.cbegin(), members.cend(), [&](const auto* m) { return m->pid == owner; });
        if (found == members.cend())
            continue;
        KillProcessEntry row = **found;
        row.cpuPercent = 0;
        row.memoryBytes = 0;
        for (const KillProcessEntry* member : members) {
            row.cpuPercent += member->cpuPercent;
            row.memoryBytes += member->memoryBytes;
        }
        row.groupedCount = members.size();
        row.isProtected = row.isProtected || !row.startedAt;
        result.append(row);
    }
    return result;
}

QList<qint32> descendants(qint32 root, const QList<QPair<qint32, qint32>>& parents) {
    QHash<qint32, QList<qint32>> children;
    for (const auto& [pid, ppid] : parents)
        children[ppid].append(pid);
    QSet<qint32> visited{root};
    QList<qint32> frontier{root};
    QList<qint32> result;
    while (result.size() < treeLimit) {
        QList<qint32> next;
        for (const qint32 parent : frontier)
            for (const qint32 child : children.value(parent))
                if (!visited.contains(child)) {
                    visited.insert(child);
                    next.append(child);
                }
        if (next.isEmpty())
            break;
        result += next;
        frontier = next;
    }
    return result;
}

std::optional<QString> normalizedStartDescription(const QString& text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9: ]+$"));
    const QString joined = text.split(whitespace, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    if (joined.isEmpty() || !allowed.match(joined).hasMatch())
        return std::nullopt;
    return joined;
}

QString adminClause(qint32 pid, const QString& startDescription, bool force) {
    const QString number = QString::number(pid);
    return QStringLiteral("if [ \"$(LC_ALL=C /bin/ps -p %1 -o lstart= | /usr/bin/xargs)\" = '%2' ]; then /bin/kill %3 %1; fi")
        .arg(number, startDescription, force ? QStringLiteral("-9") : QStringLiteral("-15"));
}

QString adminCommand(const QList<QPair<qint32, QString>>& targets, bool force) {
    QStringList clauses;
    for (const auto& [pid, description] : targets)
        clauses.append(adminClause(pid, description, force));
    return clauses.join(QStringLiteral("; "));
}

double cpuPercent(double cpuSecondsBefore, double cpuSecondsNow, double wallSecondsBetween) {
    if (wallSecondsBetween <= 0 || cpuSecondsNow < cpuSecondsBefore)
        return 0;
    return (cpuSecondsNow - cpuSecondsBefore) / wallSecondsBetween * 100.0;
}

} // namespace KillProcessSupport
