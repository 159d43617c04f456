#include "fan/TemperatureSensorSelector.h"

#include <QtCore/QSet>
#include <algorithm>

namespace TemperatureSensorSelector {

namespace {

QSet<QString> keySet(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

const QSet<QString>* coreKeys(CPUTemperaturePlatform platform) {
    static const QSet<QString> m1 = keySet({"Tp01", "Tp05", "Tp09", "Tp0D", "Tp0H", "Tp0L", "Tp0P", "Tp0T", "Tp0X", "Tp0b"});
    static const QSet<QString> m2 = keySet(
        {"Tp01", "Tp05", "Tp09", "Tp0D", "Tp0X", "Tp0b", "Tp0f", "Tp0j", "Tp1h", "Tp1l", "Tp1p", "Tp1t"});
    static const QSet<QString> m3 = keySet({"Te05", "Te0L", "Te0P", "Te0S", "Tf04", "Tf09", "Tf0A", "Tf0B", "Tf0D", "Tf0E",
                                            "Tf44", "Tf49", "Tf4A", "Tf4B", "Tf4D", "Tf4E"});
    static const QSet<QString> m4 = keySet(
        {"Te05", "Te09", "Te0H", "Te0S", "Tp01", "Tp05", "Tp09", "Tp0D", "Tp0V", "Tp0Y", "Tp0b", "Tp0e"});
    static const QSet<QString> m5 = keySet({"Tp00", "Tp04", "Tp08", "Tp0C", "Tp0G", "Tp0K", "Tp0O", "Tp0R", "Tp0U",
                                            "Tp0X", "Tp0a", "Tp0d", "Tp0g", "Tp0j", "Tp0m", "Tp0p", "Tp0u", "Tp0y"});
    switch (platform) {
    case CPUTemperaturePlatform::appleM1Family: return &m1;
    case CPUTemperaturePlatform::appleM2Family: return &m2;
    case CPUTemperaturePlatform::appleM3Family: return &m3;
    case CPUTemperaturePlatform::appleM4Family: return &m4;
    case CPUTemperaturePlatform::appleM5Family: return &m5;
    case CPUTemperaturePlatform::unmappedAppleSilicon:
    case CPUTemperaturePlatform::generic: return nullptr;
    }
    return nullptr;
}

} // namespace

CPUTemperaturePlatform currentPlatform(const platform::SystemRoot& root) {
    // Linux names the processor per logical CPU; the first "model name" is the brand. Machines
    // that give none (most ARM boards) are not of a family with known keys.
    std::optional<QString> brand;
    if (const auto cpuinfo = root.read(QStringLiteral("/proc/cpuinfo"))) {
        for (const QByteArray& line : cpuinfo->split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed() == "model name") {
                brand = QString::fromUtf8(line.mid(colon + 1));
                break;
            }
        }
    }
    return platform(brand);
}

CPUTemperaturePlatform platform(const std::optional<QString>& brandString) {
    const QString brand = brandString.value_or(QString()).trimmed();
    if (brand == QLatin1String("Apple A18 Pro"))
        return CPUTemperaturePlatform::generic;
    if (brand.startsWith(QLatin1String("Apple M"))) {
        const QString rest = brand.mid(7);
        if (!rest.isEmpty() && rest.at(0) >= QLatin1Char('1') && rest.at(0) <= QLatin1Char('5') &&
            (rest.size() == 1 || rest.at(1) == QLatin1Char(' '))) {
            constexpr CPUTemperaturePlatform families[] = {
                CPUTemperaturePlatform::appleM1Family, CPUTemperaturePlatform::appleM2Family,
                CPUTemperaturePlatform::appleM3Family, CPUTemperaturePlatform::appleM4Family,
                CPUTemperaturePlatform::appleM5Family};
            return families[rest.at(0).unicode() - '1'];
        }
    }
    return brand.startsWith(QLatin1String("Apple ")) ? CPUTemperaturePlatform::unmappedAppleSilicon
                                                     : CPUTemperaturePlatform::generic;
}

bool hasCPUCoreSet(CPUTemperaturePlatform platform) { return coreKeys(platform) != nullptr; }

bool isCPUCoreKey(const QString& key, CPUTemperaturePlatform platform) {
    const QSet<QString>* keys = coreKeys(platform);
    return keys && keys->contains(key);
}

bool isCPUTemperatureKey(const QString& key, CPUTemperaturePlatform platform) {
    return key.startsWith(QLatin1String("Tp")) || key.startsWith(QLatin1String("Te")) ||
           (platform == CPUTemperaturePlatform::appleM3Family && key.startsWith(QLatin1String("Tf")));
}

std::optional<double> displayedCPUTemperature(const QList<QPair<QString, double>>& readings,
                                              CPUTemperaturePlatform platform) {
    std::optional<double> hottest;
    std::optional<double> hottestCore;
    for (const auto& [key, value] : readings) {
        if (!(value >= minimumChipTemperature && value < 125))
            continue;
        hottest = std::max(hottest.value_or(value), value);
        if (isCPUCoreKey(key, platform))
            hottestCore = std::max(hottestCore.value_or(value), value);
    }
    return hottestCore ? hottestCore : hottest;
}

std::optional<double> stabilizedTemperature(std::optional<double> fresh, std::optional<CachedSensorReading>& cache,
                                            double now, double maxAge, double minimum) {
    if (fresh && *fresh > 1 && *fresh < 125 && *fresh >= minimum) {
        cache = CachedSensorReading{*fresh, now, 0};
        return fresh;
    }
    if (!cache)
        return std::nullopt;
    const int missed = cache->missedSamples + 1;
    if (missed <= 4 && now - cache->updatedAt <= maxAge) {
        cache->missedSamples = missed;
        return cache->value;
    }
    cache.reset();
    return std::nullopt;
}

} // namespace TemperatureSensorSelector
