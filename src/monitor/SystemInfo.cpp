#include "monitor/SystemInfo.h"

#include "monitor/MetricFormat.h"
#include "monitor/VMStatistics.h"
#include "platform/core/PowerSupplies.h"

#include <cmath>

namespace SystemInfo {

namespace {

std::optional<QString> supplyAttribute(const platform::SystemRoot& root, const QString& supply, const char* name) {
    return root.readLine(supply + QLatin1Char('/') + QLatin1String(name));
}

std::optional<qint64> supplyNumber(const platform::SystemRoot& root, const QString& supply, const char* name) {
    bool ok = false;
    const qint64 value = supplyAttribute(root, supply, name).value_or(QString()).toLongLong(&ok);
    return ok && value >= 0 ? std::optional(value) : std::nullopt;
}

// Charge as (current, maximum): energy or charge counters when the battery reports a full value,
// else the percentage the firmware reports.
std::optional<std::pair<qint64, qint64>> charge(const platform::SystemRoot& root, const QString& battery) {
    for (const auto& [now, full] : {std::pair{"energy_now", "energy_full"}, std::pair{"charge_now", "charge_full"}}) {
        const auto current = supplyNumber(root, battery, now);
        const auto maximum = supplyNumber(root, battery, full);
        if (current && maximum && *maximum > 0)
            return std::pair{*current, *maximum};
    }
    if (const auto capacity = supplyNumber(root, battery, "capacity"))
        return std::pair{*capacity, qint64(100)};
    return std::nullopt;
}

} // namespace

std::optional<BatteryInfo> batterySnapshot(const platform::SystemRoot& root) {
    if (!PowerSampler::hasInternalBattery(root))
        return std::nullopt;
    const auto supplies = platform::PowerSupplies::systemSupplies(root);
    QString battery;
    for (const auto& supply : supplies) {
        if (supply.isBattery()) {
            battery = supply.path;
            break;
        }
    }
    if (battery.isEmpty())
        return std::nullopt;
    const auto level = charge(root, battery);
    if (!level)
        return std::nullopt;

    const auto [current, maximum] = *level;
    const QString status = supplyAttribute(root, battery, "status").value_or(QString());
    BatteryInfo info;
    info.percent = maximum > 0 ? int(std::lround(double(current) / double(maximum) * 100)) : int(current);
    info.isCharging = status == QLatin1String("Charging");
    // On battery when no adapter of the machine is online; a machine that lists no adapter has
    // only the battery's own word for it.
    bool hasAdapter = false, adapterOnline = false;
    for (const auto& supply : supplies) {
        if (!supply.isAdapter())
            continue;
        hasAdapter = true;
        adapterOnline = adapterOnline || supplyAttribute(root, supply.path, "online") == QLatin1String("1");
    }
    info.isOnBattery = hasAdapter ? !adapterOnline : status == QLatin1String("Discharging");
    return info;
}

std::optional<MemoryUsage> memoryUsage(const platform::SystemRoot& root) {
    const auto text = root.read(QStringLiteral("/proc/meminfo"));
    if (!text)
        return std::nullopt;
    const VMStatisticsDecoder::MeminfoFields fields = VMStatisticsDecoder::parseMeminfo(*text);
    const std::uint64_t pageSize = VMStatisticsDecoder::kernelPageSize();
    const auto vm = VMStatisticsDecoder::decode(fields, VMStatisticsDecoder::zramBytes(root), pageSize);
    if (!vm)
        return std::nullopt;

    MemoryUsage usage;
    usage.total = *fields.value("MemTotal") * 1024; // decode() checked that this does not overflow
    const std::uint64_t tag = VMStatisticsDecoder::validatedTagStoragePages(vm->tagStoragePages, usage.total, pageSize);
    usage.appUsed = MetricFormat::appMemory(usage.total, pageSize, vm->internalPages, vm->purgeablePages);
    usage.used =
        MetricFormat::memoryUsed(usage.total, usage.appUsed, pageSize, vm->wiredPages, vm->compressorPages, tag);
    usage.compressed = MetricFormat::compressedMemory(usage.total, pageSize, vm->compressorPages);
    usage.cached = MetricFormat::cachedFiles(usage.total, pageSize, vm->externalPages);

    const auto swapTotal = fields.value("SwapTotal");
    const auto swapFree = fields.value("SwapFree");
    std::uint64_t swapUsed = 0;
    if (swapTotal && swapFree && *swapFree <= *swapTotal
        && !__builtin_mul_overflow(*swapTotal - *swapFree, std::uint64_t(1024), &swapUsed))
        usage.swapUsed = swapUsed;
    return usage;
}

std::optional<qint64> wallClockUptimeSeconds(const QDateTime& now, const platform::SystemRoot& root) {
    if (!now.isValid())
        return std::nullopt;
    const auto stat = root.read(QStringLiteral("/proc/stat"));
    if (!stat)
        return std::nullopt;
    // "btime <seconds since 1970>": the boot moment on the wall clock, so time asleep counts.
    for (const QByteArray& line : stat->split('\n')) {
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 bootSeconds = line.mid(6).trimmed().toLongLong(&ok);
        if (!ok || bootSeconds < 1)
            return std::nullopt;
        const double uptime = double(now.toMSecsSinceEpoch()) / 1000.0 - double(bootSeconds);
        if (!std::isfinite(uptime) || uptime < 0)
            return std::nullopt;
        return qint64(std::floor(uptime));
    }
    return std::nullopt;
}

} // namespace SystemInfo
