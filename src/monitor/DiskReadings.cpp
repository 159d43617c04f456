#include "monitor/DiskReadings.h"

#include <QtCore/QSet>
#include <algorithm>
#include <cmath>
#include <limits>

QList<DiskDeviceReading> DiskReading::uniqueIODevices() const {
    QList<DiskDeviceReading> unique;
    QSet<QString> seen;
    for (const DiskDeviceReading& device : devices) {
        const QString identity =
            device.ioCounterID.value_or(device.wholeDisk.value_or(device.bsdName.value_or(device.id)));
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        unique.append(device);
    }
    return unique;
}

double DiskDeviceReading::usedFraction() const {
    if (totalBytes == 0)
        return 0;
    return std::clamp(double(usedBytes) / double(totalBytes), 0.0, 1.0);
}

bool DiskDeviceReading::canEject() const {
    return !isInternal && (isEjectable || isRemovable) && (wholeDisk || bsdName);
}

namespace DiskSupport {

std::optional<std::uint64_t> uint(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: {
        const qint64 n = value.toLongLong();
        return n < 0 ? std::nullopt : std::optional<std::uint64_t>(std::uint64_t(n));
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // A number is taken as a signed 64-bit value.
        return value.toULongLong() > std::uint64_t(std::numeric_limits<qint64>::max())
            ? std::nullopt
            : std::optional<std::uint64_t>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = std::trunc(value.toDouble());
        if (!std::isfinite(d) || d < 0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return std::uint64_t(d);
    }
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1Char('+')))
            text.remove(0, 1);
        if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        bool ok = false;
        const std::uint64_t n = text.toULongLong(&ok);
        return ok ? std::optional<std::uint64_t>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::uint64_t> nvmeBytes(std::optional<std::uint64_t> low, std::optional<std::uint64_t> high) {
    if (!low)
        return std::nullopt;
    std::uint64_t units = *low;
    if (high) {
        if (*high > 0xFFFFFFFFull || __builtin_mul_overflow(*high, std::uint64_t(1) << 32, &units)
            || __builtin_add_overflow(units, *low, &units))
            return std::nullopt;
    }
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(units, nvmeDataUnitBytes, &bytes))
        return std::nullopt;
    return bytes;
}

std::optional<double> celsius(std::optional<std::uint64_t> raw) {
    if (!raw)
        return std::nullopt;
    if (*raw <= 150)
        return *raw >= 1 && *raw <= 125 ? std::optional<double>(double(*raw)) : std::nullopt;
    const double value = double(*raw) - 273.15;
    return value >= -40 && value <= 125 ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> healthPercent(std::optional<std::uint64_t> percentageUsed) {
    if (!percentageUsed)
        return std::nullopt;
    return *percentageUsed <= 100 ? int(100 - *percentageUsed) : 0;
}

std::optional<DiskSMARTReading> smartReading(const std::optional<QString>& status, const QVariantMap& vendorKeys) {
    const auto key = [&](const char* name) { return uint(vendorKeys.value(QLatin1String(name))); };
    DiskSMARTReading reading;
    if (status && !status->isEmpty())
        reading.status = status;
    reading.totalReadBytes = nvmeBytes(key("DATA_UNITS_READ_0"), key("DATA_UNITS_READ_1"));
    reading.totalWrittenBytes = nvmeBytes(key("DATA_UNITS_WRITTEN_0"), key("DATA_UNITS_WRITTEN_1"));
    reading.temperatureCelsius = celsius(key("TEMPERATURE"));
    reading.healthPercent = healthPercent(key("PERCENTAGE_USED"));
    reading.powerCycles = key("POWER_CYCLES_0");
    reading.powerOnHours = key("POWER_ON_HOURS_0");
    reading.unsafeShutdowns = key("UNSAFE_SHUTDOWNS_0");
    reading.mediaErrors = key("MEDIA_ERRORS_0");
    if (!reading.hasDetails())
        return std::nullopt;
    return reading;
}

std::optional<QString> fileSystemLabel(const std::optional<QString>& type, const std::optional<QString>& name) {
    if (!type)
        return std::nullopt;
    const QString t = type->trimmed().toLower();
    if (t.isEmpty())
        return std::nullopt;
    if (t == QLatin1String("apfs"))
        return QStringLiteral("APFS");
    if (t == QLatin1String("hfs"))
        return QStringLiteral("HFS+");
    if (t == QLatin1String("exfat"))
        return QStringLiteral("exFAT");
    if (t == QLatin1String("ntfs"))
        return QStringLiteral("NTFS");
    if (t == QLatin1String("msdos")) {
        const QString n = name.value_or(QString());
        for (const char* bits : {"32", "16", "12"})
            if (n.contains(QLatin1String(bits)))
                return QStringLiteral("FAT") + QLatin1String(bits);
        return QStringLiteral("FAT");
    }
    if (t == QLatin1String("cd9660"))
        return QStringLiteral("ISO 9660");
    bool allLettersOrDigits = true, anyLetter = false;
    for (const QChar c : t) {
        allLettersOrDigits = allLettersOrDigits && c.isLetterOrNumber();
        anyLetter = anyLetter || c.isLetter();
    }
    if (t.size() >= 2 && t.size() <= 6 && allLettersOrDigits && anyLetter)
        return t.toUpper();
    return std::nullopt;
}

} // namespace DiskSupport
