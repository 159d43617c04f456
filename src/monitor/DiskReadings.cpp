#include "monitor/DiskReadings.h"

#include <QtCore/QSet>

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

namespace DiskSupport {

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
