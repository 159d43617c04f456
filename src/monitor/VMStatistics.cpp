#include "monitor/VMStatistics.h"

#include <QtCore/QList>
#include <unistd.h>

namespace VMStatisticsDecoder {

namespace {

using u64 = std::uint64_t;

// Sums and byte conversions that remember whether anything overflowed.
class Figures {
public:
    explicit Figures(const MeminfoFields& fields) : m_fields(fields) {}

    // The line in bytes; 0 when it is missing. A malformed line makes the whole reading fail.
    u64 bytes(const char* name) {
        const auto it = m_fields.constFind(name);
        if (it == m_fields.constEnd())
            return 0;
        u64 out = 0;
        if (!it.value() || __builtin_mul_overflow(*it.value(), u64(1024), &out))
            m_failed = true;
        return out;
    }
    u64 sum(std::initializer_list<u64> values) {
        u64 out = 0;
        for (const u64 v : values)
            m_failed = m_failed || __builtin_add_overflow(out, v, &out);
        return out;
    }
    bool failed() const { return m_failed; }

private:
    const MeminfoFields& m_fields;
    bool m_failed = false;
};

u64 floorSub(u64 a, u64 b) { return a > b ? a - b : 0; }

} // namespace

MeminfoFields parseMeminfo(const QByteArray& text) {
    MeminfoFields fields;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        std::optional<u64> value;
        bool ok = false;
        const u64 number = parts[0].toULongLong(&ok);
        if (ok && parts.size() == 2 && parts[1] == "kB" && !parts[0].startsWith('+'))
            value = number;
        fields.insert(line.left(colon).trimmed(), value);
    }
    return fields;
}

std::optional<VMStatisticsSnapshot> decode(const MeminfoFields& meminfo, u64 zram, u64 pageSize) {
    if (pageSize == 0)
        return std::nullopt;
    for (const char* required : {"MemTotal", "AnonPages", "Buffers", "Cached"})
        if (!meminfo.contains(required))
            return std::nullopt;

    Figures f(meminfo);
    const u64 total = f.bytes("MemTotal");
    const u64 shmem = f.bytes("Shmem");
    const u64 internal = f.sum({f.bytes("AnonPages"), shmem});
    const u64 compressor = f.sum({f.bytes("Zswap"), zram});
    const u64 fileCache = floorSub(f.sum({f.bytes("Buffers"), f.bytes("Cached")}), shmem);
    const u64 external = f.sum({fileCache, f.bytes("SReclaimable")});
    const u64 wired = meminfo.contains("MemAvailable")
        ? floorSub(floorSub(total, f.bytes("MemAvailable")), f.sum({internal, compressor}))
        : f.sum({f.bytes("SUnreclaim"), f.bytes("KernelStack"), f.bytes("PageTables"), f.bytes("SecPageTables")});
    if (f.failed())
        return std::nullopt;

    VMStatisticsSnapshot snapshot;
    snapshot.wiredPages = wired / pageSize;
    snapshot.compressorPages = compressor / pageSize;
    snapshot.externalPages = external / pageSize;
    snapshot.internalPages = internal / pageSize;
    return snapshot;
}

u64 zramBytes(const platform::SystemRoot& root) {
    u64 total = 0;
    for (const QString& device : root.list(QStringLiteral("/sys/block"))) {
        if (!device.startsWith(QLatin1String("zram")))
            continue;
        // mm_stat: orig_data_size compr_data_size mem_used_total …
        const auto stat = root.readLine(QStringLiteral("/sys/block/%1/mm_stat").arg(device));
        const QStringList fields = stat.value_or(QString()).simplified().split(QLatin1Char(' '));
        bool ok = false;
        const u64 used = fields.value(2).toULongLong(&ok);
        if (ok)
            total = __builtin_add_overflow(total, used, &total) ? UINT64_MAX : total;
    }
    return total;
}

u64 kernelPageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? u64(size) : 0;
}

u64 validatedTagStoragePages(u64 pages, u64 totalBytes, u64 pageSize) {
    return pageSize != 0 && totalBytes / pageSize >= pages ? pages : 0;
}

} // namespace VMStatisticsDecoder
