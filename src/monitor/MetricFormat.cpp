#include "monitor/MetricFormat.h"

#include <array>

namespace MetricFormat {

namespace {

using u64 = std::uint64_t;

bool multiply(u64 a, u64 b, u64& out) { return !__builtin_mul_overflow(a, b, &out); }
bool add(u64 a, u64 b, u64& out) { return !__builtin_add_overflow(a, b, &out); }

u64 pagesToBytes(u64 totalBytes, u64 pageSize, u64 pages) {
    u64 bytes = 0;
    if (totalBytes == 0 || pageSize == 0 || !multiply(pageSize, pages, bytes))
        return 0;
    return std::min(bytes, totalBytes);
}

double rate(u64 previous, u64 current, double elapsed) {
    return current < previous ? 0 : double(current - previous) / elapsed;
}

} // namespace

u64 memoryUsed(u64 totalBytes, u64 appBytes, u64 pageSize, u64 wiredPages, u64 compressorPages, u64 tagStoragePages) {
    if (totalBytes == 0 || pageSize == 0)
        return 0;
    u64 wired = 0, compressor = 0, tag = 0, sum = 0;
    if (!multiply(pageSize, wiredPages, wired) || !multiply(pageSize, compressorPages, compressor)
        || !multiply(pageSize, tagStoragePages, tag) || !add(appBytes, wired, sum) || !add(sum, compressor, sum)
        || !add(sum, tag, sum))
        return 0;
    return std::min(sum, totalBytes);
}

u64 appMemory(u64 totalBytes, u64 pageSize, u64 internalPages, u64 purgeablePages) {
    if (purgeablePages > internalPages)
        return 0;
    return pagesToBytes(totalBytes, pageSize, internalPages - purgeablePages);
}

u64 cachedFiles(u64 totalBytes, u64 pageSize, u64 fileBackedPages) {
    return pagesToBytes(totalBytes, pageSize, fileBackedPages);
}

u64 compressedMemory(u64 totalBytes, u64 pageSize, u64 compressorPages) {
    return pagesToBytes(totalBytes, pageSize, compressorPages);
}

DiskSpeed diskSpeed(const DiskIOCounters& previous, const DiskIOCounters& current, double elapsed) {
    if (!(elapsed > 0))
        return {};
    return {rate(previous.read, current.read, elapsed), rate(previous.written, current.written, elapsed)};
}

bool includeNetworkInterface(const QString& name) {
    // Loopback; tunnels and VPNs (their traffic also crosses the physical link); Wi-Fi Direct;
    // bridges, virtual-machine taps and container veth pairs; traffic-shaping mirrors; bonds.
    static const std::array<QLatin1String, 25> excludedPrefixes = {
        QLatin1String("lo"),     QLatin1String("tun"),     QLatin1String("tap"),     QLatin1String("wg"),
        QLatin1String("sit"),    QLatin1String("gre"),     QLatin1String("erspan"),  QLatin1String("ip6tnl"),
        QLatin1String("ip6gre"), QLatin1String("ip_vti"),  QLatin1String("ip6_vti"), QLatin1String("tunl"),
        QLatin1String("p2p"),    QLatin1String("br"),      QLatin1String("virbr"),   QLatin1String("docker"),
        QLatin1String("veth"),   QLatin1String("vnet"),    QLatin1String("vmnet"),   QLatin1String("vboxnet"),
        QLatin1String("ifb"),    QLatin1String("bond"),    QLatin1String("team"),    QLatin1String("dummy"),
        QLatin1String("nlmon"),
    };
    if (name.isEmpty())
        return false;
    for (const QLatin1String& prefix : excludedPrefixes)
        if (name.startsWith(prefix, Qt::CaseSensitive))
            return false;
    // "eth0.100": a VLAN whose frames are counted on its parent as well.
    return !name.contains(QLatin1Char('.'));
}

} // namespace MetricFormat
