#include "monitor/ProcessUsageReaders.h"

#include "monitor/ProcessStatReader.h"

#include <QtCore/QFile>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ProcessUsageReaders {

namespace {

// "Key:   123 kB" → 123 × 1024; 0 when the key is missing.
std::uint64_t kilobytes(const QByteArray& text, const QByteArray& key) {
    const qsizetype at = text.indexOf('\n' + key) + 1;
    if (at <= 0 && !text.startsWith(key))
        return 0;
    const qsizetype start = at + key.size();
    const qsizetype end = text.indexOf('\n', start);
    const QList<QByteArray> parts = text.mid(start, end < 0 ? -1 : end - start).simplified().split(' ');
    bool ok = false;
    const std::uint64_t value = parts.value(0).toULongLong(&ok);
    return ok ? value * 1024 : 0;
}

QList<qint32> pids(const platform::SystemRoot& root) {
    QList<qint32> out;
    ProcessStatReader::forEach(root, [&out](const ProcessStatReader::Entry& entry) { out.append(entry.pid); });
    return out;
}

} // namespace

QHash<qint32, std::uint64_t> cpuTimes(const platform::SystemRoot& root) {
    QHash<qint32, std::uint64_t> times;
    ProcessStatReader::forEach(root, [&times](const ProcessStatReader::Entry& entry) {
        times.insert(entry.pid, ProcessStatReader::ticksToNanoseconds(entry.cpuTicks));
    });
    return times;
}

std::optional<DRMClient> parseDRMFdinfo(const QByteArray& text) {
    DRMClient client;
    bool hasClient = false;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        const QList<QByteArray> value = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const std::uint64_t number = value.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        if (key == "drm-client-id") {
            client.id = number;
            hasClient = true;
        } else if (key.startsWith("drm-engine-") && !key.startsWith("drm-engine-capacity-") &&
                   value.value(1) == "ns") {
            client.engineNanoseconds += number;
        }
    }
    if (!hasClient)
        return std::nullopt;
    return client;
}

QHash<qint32, std::uint64_t> gpuTimes(const platform::SystemRoot& root) {
    QHash<qint32, std::uint64_t> times;
    for (const qint32 pid : pids(root)) {
        const QString fdFolder = root.path(QStringLiteral("/proc/%1/fd").arg(pid));
        DIR* fds = ::opendir(QFile::encodeName(fdFolder).constData());
        if (!fds)
            continue;
        const int folder = ::dirfd(fds);
        QSet<std::uint64_t> clients;
        std::uint64_t total = 0;
        bool any = false;
        while (const dirent* fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.')
                continue;
            char link[64];
            const ssize_t length = ::readlinkat(folder, fd->d_name, link, sizeof link - 1);
            if (length <= 0)
                continue;
            link[length] = '\0';
            if (std::strncmp(link, "/dev/dri/", 9) != 0)
                continue;
            const auto info = root.read(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(QLatin1String(fd->d_name)), 8192);
            const auto client = info ? parseDRMFdinfo(*info) : std::nullopt;
            if (!client || clients.contains(client->id))
                continue;
            clients.insert(client->id);
            total += client->engineNanoseconds;
            any = true;
        }
        ::closedir(fds);
        if (any)
            times.insert(pid, total);
    }
    return times;
}

std::uint64_t anonymousFootprint(const QByteArray& statusText) {
    return kilobytes(statusText, "RssAnon:") + kilobytes(statusText, "VmSwap:");
}

std::optional<QList<ProcessUsage>> memoryRows(const platform::SystemRoot& root, int maxRows) {
    static const long pageSize = ::sysconf(_SC_PAGESIZE);
    QList<ProcessUsage> rows;
    const bool listed = ProcessStatReader::forEach(root, [&](const ProcessStatReader::Entry& entry) {
        const auto statm = root.read(QStringLiteral("/proc/%1/statm").arg(entry.pid), 256);
        if (!statm)
            return;
        bool ok = false;
        const double resident = statm->simplified().split(' ').value(1).toDouble(&ok) * double(pageSize);
        if (ok && resident > 0)
            rows.append({entry.pid, QString::fromUtf8(entry.name), resident, std::nullopt, std::nullopt});
    });
    if (!listed)
        return std::nullopt;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
    rows = rows.mid(0, std::max(maxRows, 0));
    for (ProcessUsage& row : rows) {
        const auto status = root.read(QStringLiteral("/proc/%1/status").arg(row.pid), 8192);
        if (const std::uint64_t footprint = status ? anonymousFootprint(*status) : 0)
            row.value = double(footprint);
    }
    return rows;
}

QHash<qint32, qint32> Owners::resolve(const QList<qint32>& pids, const QSet<qint32>& windowPids) {
    // An owner stays right while the windows' processes stay the same.
    if (windowPids != m_windowPids) {
        m_windowPids = windowPids;
        m_cache.clear();
    }
    QHash<qint32, qint32> owners;
    for (const qint32 pid : pids) {
        const auto entry = ProcessStatReader::read(m_root, pid);
        if (!entry) {
            m_cache.remove(pid);
            owners.insert(pid, pid);
            continue;
        }
        const auto cached = m_cache.constFind(pid);
        if (cached != m_cache.constEnd() && cached->startTicks == entry->startTicks) {
            owners.insert(pid, cached->owner);
            continue;
        }
        qint32 owner = pid;
        qint32 at = pid;
        qint32 parent = entry->ppid;
        // A parent chain is short; the bound only guards against a cycle in a changing table.
        for (int depth = 0; at > 1 && depth < 64; ++depth) {
            if (windowPids.contains(at)) {
                owner = at;
                break;
            }
            at = parent;
            const auto up = at > 1 ? ProcessStatReader::read(m_root, at) : std::nullopt;
            parent = up ? up->ppid : 0;
        }
        m_cache.insert(pid, {entry->startTicks, owner});
        owners.insert(pid, owner);
    }
    return owners;
}

} // namespace ProcessUsageReaders
