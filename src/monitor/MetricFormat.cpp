#include "monitor/MetricFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace MetricFormat {

namespace {

using u64 = std::uint64_t;

// "%.<decimals>f" as printf writes it in the C locale, with the locale's decimal separator.
QString fixed(double value, int decimals, const QLocale& numbers) {
    char buffer[400]; // the widest double with the decimals used here
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    if (decimals > 0)
        text.replace(QLatin1Char('.'), numbers.decimalPoint());
    return text;
}

QString whole(double value) { return fixed(value, 0, QLocale::c()); }

constexpr std::array<const char*, 6> binaryUnits = {"B", "KB", "MB", "GB", "TB", "PB"};
constexpr std::array<const char*, 6> compactUnits = {"B", "K", "M", "G", "T", "P"};
constexpr std::array<const char*, 6> decimalUnits = {"B", "KB", "MB", "GB", "TB", "PB"};

// The digits of a value scaled by 1024.
QString number(double value, const QString& unit, const QLocale& numbers) {
    if (unit == QLatin1String("B"))
        return fixed(value, 0, numbers);
    return fixed(value, value < 10 ? 1 : 0, numbers);
}

QString decimalSize(u64 count, bool precise, const QLocale& numbers) {
    if (count < 1000)
        return fixed(double(count), 0, numbers) + QLatin1String(" B");
    double value = double(count) / 1000;
    std::size_t step = 1;
    while (value >= 1000 && step < 5) {
        value /= 1000;
        ++step;
    }
    const QString unit = QLatin1String(decimalUnits[step]);
    const int decimals = precise && step >= 4 ? 2 : value < 10 ? 1 : 0;
    return fixed(value, decimals, numbers) + QLatin1Char(' ') + unit;
}

double celsiusIn(TemperatureUnit unit, double celsius) {
    return unit == TemperatureUnit::fahrenheit ? celsius * 9 / 5 + 32 : celsius;
}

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

const QLocale& locale() {
    static const QLocale captured = QLocale::system();
    return captured;
}

QString percent(double fraction) {
    // Not a number and the infinities have no share to show.
    if (!std::isfinite(fraction))
        return QStringLiteral("0%");
    const long long n = fraction < 1 ? std::llround(std::max(fraction, 0.0) * 100) : 100;
    return QString::number(n) + QLatin1Char('%');
}

Scaled scale(double value) {
    double v = value >= 0 ? value : 0;
    std::size_t step = 0;
    while (v >= 1024 && step < 5) {
        v /= 1024;
        ++step;
    }
    return {v, QLatin1String(binaryUnits[step])};
}

QString bytes(u64 count, const QLocale& numbers) {
    const Scaled scaled = scale(double(count));
    return number(scaled.value, scaled.unit, numbers) + QLatin1Char(' ') + scaled.unit;
}

QString bytesPerSec(double rate, const QLocale& numbers) {
    const Scaled scaled = scale(rate);
    return number(scaled.value, scaled.unit, numbers) + QLatin1Char(' ') + scaled.unit + QLatin1String("/s");
}

QString bytesPerSecCompact(double rate, const QLocale& numbers) {
    double v = std::isfinite(rate) && rate >= 0 ? rate : 0;
    std::size_t step = 0;
    while (v >= 1024 && step < 5) {
        v /= 1024;
        ++step;
    }
    // A value that would print as 1024 moves up one unit.
    const auto shown = [](double value, std::size_t at) {
        return at == 0 || value >= 10 ? std::round(value) : std::round(value * 10) / 10;
    };
    while (step < 5 && shown(v, step) >= 1024) {
        v /= 1024;
        ++step;
    }
    const QString unit = QLatin1String(compactUnits[step]);
    if (step == 0 || v >= 10)
        return whole(std::round(v)) + unit;
    const double tenths = std::round(v * 10) / 10;
    return (tenths < 10 ? fixed(tenths, 1, numbers) : QStringLiteral("10")) + unit;
}

QString diskBytes(u64 count, const QLocale& numbers) { return decimalSize(count, false, numbers); }

QString diskBytesPrecise(u64 count, const QLocale& numbers) { return decimalSize(count, true, numbers); }

QString watts(double watts, const QLocale& numbers) {
    return fixed(watts, std::abs(watts) < 10 ? 1 : 0, numbers) + QLatin1String(" W");
}

QString wattsCompact(double watts, const QLocale& numbers) {
    return fixed(std::round(watts), 0, numbers) + QLatin1Char('W');
}

QString temperature(double celsius, TemperatureUnit unit, const QLocale& numbers) {
    return fixed(celsiusIn(unit, celsius), 0, numbers) + QLatin1Char(' ') + temperatureUnitSuffix(unit);
}

QString temperatureCompact(double celsius, TemperatureUnit unit, const QLocale& numbers) {
    return fixed(celsiusIn(unit, celsius), 0, numbers) + QChar(0x00B0);
}

QString temperatureUnitSuffix(TemperatureUnit unit) {
    return unit == TemperatureUnit::fahrenheit ? QStringLiteral("\u00B0F") : QStringLiteral("\u00B0C");
}

QString uptime(qint64 seconds) {
    const qint64 t = std::max<qint64>(seconds, 0);
    if (seconds >= 86400)
        return QStringLiteral("%1d %2h").arg(t / 86400).arg((t % 86400) / 3600);
    const qint64 minutes = (t % 3600) / 60;
    if (t >= 3600)
        return QStringLiteral("%1h %2min").arg(t / 3600).arg(minutes);
    return QStringLiteral("%1min").arg(minutes);
}

QString menuBarMemoryPercent(std::optional<u64> used, std::optional<u64> total) {
    if (!used || !total || *total == 0)
        return QStringLiteral("--%");
    return percent(double(*used) / double(*total));
}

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

NetSpeed netSpeed(const NetworkCounters& previous, const NetworkCounters& current, double elapsed) {
    if (!(elapsed > 0))
        return {};
    return {rate(previous.received, current.received, elapsed), rate(previous.sent, current.sent, elapsed)};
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

double boundedPercentage(double value) {
    if (!std::isfinite(value))
        return 0;
    return std::max(std::min(value, 100.0), 0.0);
}

std::optional<u64> machTimeNanoseconds(u64 ticks, std::uint32_t numerator, std::uint32_t denominator) {
    if (denominator == 0)
        return std::nullopt;
    u64 whole = 0, sum = 0;
    if (!multiply(ticks / denominator, numerator, whole))
        return std::nullopt;
    // The remainder is below the denominator, so its product fits.
    const u64 rest = (ticks % denominator) * numerator / denominator;
    if (!add(whole, rest, sum))
        return std::nullopt;
    return sum;
}

double processCPUPercentage(u64 previousNanoseconds, u64 currentNanoseconds, double elapsed, int processorCount) {
    if (currentNanoseconds < previousNanoseconds || !(elapsed > 0) || !std::isfinite(elapsed))
        return 0;
    const double used = double(currentNanoseconds - previousNanoseconds);
    return boundedPercentage(used / (elapsed * 1e9 * std::max(processorCount, 1)) * 100);
}

double processReconciliationScale(double sampledTotal, std::optional<double> aggregatePercentage) {
    if (!(sampledTotal > 0) || !std::isfinite(sampledTotal) || !aggregatePercentage
        || !std::isfinite(*aggregatePercentage))
        return 1;
    return std::min(std::clamp(*aggregatePercentage, 0.0, 100.0) / sampledTotal, 1.0);
}

double stabilizedGPUUsage(std::optional<double> previous, double current) {
    const double c = std::isfinite(current) ? std::clamp(current, 0.0, 1.0) : 0;
    if (!previous || !std::isfinite(*previous))
        return c;
    const double p = std::clamp(*previous, 0.0, 1.0);
    if (c > p)
        return std::min(p + 0.2, c);
    return 0.35 * p + 0.65 * c;
}

std::optional<double> systemPowerWatts(std::optional<double> measured, std::optional<double> batteryWatts,
                                       bool externalConnected) {
    if (measured)
        return measured;
    if (!externalConnected && batteryWatts && *batteryWatts < 0)
        return -*batteryWatts;
    return std::nullopt;
}

} // namespace MetricFormat
