#include "monitor/DiskDriveHealth.h"

#include <QtCore/QStringList>
#include <cmath>

namespace {
const QString kAta = QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
const QString kNVMe = QStringLiteral("org.freedesktop.UDisks2.NVMe.Controller");

// A temperature in kelvin as the whole number the health rule reads.
QVariant roundedKelvin(const QVariant& kelvin) {
    const double value = kelvin.toDouble();
    return value > 0 && std::isfinite(value) ? QVariant(qulonglong(std::llround(value))) : QVariant();
}

std::optional<DiskSMARTReading> driveHealth(const QHash<QString, QVariantMap>& interfaces) {
    if (interfaces.contains(kAta)) {
        const QVariantMap ata = interfaces.value(kAta);
        if (!ata.value(QStringLiteral("SmartSupported")).toBool() || !ata.value(QStringLiteral("SmartEnabled")).toBool()
            || ata.value(QStringLiteral("SmartUpdated")).toULongLong() == 0)
            return std::nullopt;
        QVariantMap figures;
        figures.insert(QStringLiteral("TEMPERATURE"), roundedKelvin(ata.value(QStringLiteral("SmartTemperature"))));
        if (const auto seconds = DiskSupport::uint(ata.value(QStringLiteral("SmartPowerOnSeconds"))); seconds && *seconds)
            figures.insert(QStringLiteral("POWER_ON_HOURS_0"), qulonglong(*seconds / 3600));
        const bool failing = ata.value(QStringLiteral("SmartFailing")).toBool();
        return DiskSupport::smartReading(failing ? QStringLiteral("Failing") : QStringLiteral("Verified"), figures);
    }
    if (interfaces.contains(kNVMe)) {
        const QVariantMap nvme = interfaces.value(kNVMe);
        if (nvme.value(QStringLiteral("SmartUpdated")).toULongLong() == 0)
            return std::nullopt;
        QVariantMap figures;
        figures.insert(QStringLiteral("TEMPERATURE"), nvme.value(QStringLiteral("SmartTemperature")));
        figures.insert(QStringLiteral("POWER_ON_HOURS_0"), nvme.value(QStringLiteral("SmartPowerOnHours")));
        // Any critical warning (spare space, temperature, reliability, read-only) means failing.
        const bool failing = !nvme.value(QStringLiteral("SmartCriticalWarning")).toStringList().isEmpty();
        return DiskSupport::smartReading(failing ? QStringLiteral("Failing") : QStringLiteral("Verified"), figures);
    }
    return std::nullopt;
}
} // namespace

DiskDriveHealth& DiskDriveHealth::shared() {
    static DiskDriveHealth health;
    return health;
}

void DiskDriveHealth::update(QHash<QString, DiskSMARTReading> byDevice) {
    const QMutexLocker lock(&m_mutex);
    m_byDevice = std::move(byDevice);
}

std::optional<DiskSMARTReading> DiskDriveHealth::health(const QString& device) const {
    const QMutexLocker lock(&m_mutex);
    const auto found = m_byDevice.constFind(device);
    return found == m_byDevice.constEnd() ? std::nullopt : std::optional(*found);
}

QHash<QString, DiskSMARTReading> DiskDriveHealth::fromUDisks(const platform::UDisksVolumes::Objects& objects) {
    QHash<QString, DiskSMARTReading> byDevice;
    const QHash<QString, QString> drives = platform::UDisksVolumes::drivesByDevice(objects);
    for (auto it = drives.constBegin(); it != drives.constEnd(); ++it)
        if (const auto health = driveHealth(objects.value(it.value())))
            byDevice.insert(it.key(), *health);
    return byDevice;
}
