#include "monitor/BluetoothBatterySources.h"

#include "core/process/BoundedProcessCancellation.h"
#include "platform/hw/BluezBatteries.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

namespace {
const QString kDevice = QStringLiteral("org.bluez.Device1");
const QString kBattery = QStringLiteral("org.bluez.Battery1");
const QString kGattService = QStringLiteral("org.bluez.GattService1");
const QString kGattCharacteristic = QStringLiteral("org.bluez.GattCharacteristic1");

QList<QJsonObject> connectedEntries(const QByteArray& report) {
    QList<QJsonObject> entries;
    const QJsonDocument document = QJsonDocument::fromJson(report);
    for (const QJsonValue& value : document.object().value(QLatin1String("devices")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QLatin1String("Connected")).toBool() &&
            PeripheralBatterySupport::string(entry.value(QLatin1String("Name")).toVariant()))
            entries.append(entry);
    }
    return entries;
}

PeripheralBatteryKind entryKind(const QJsonObject& entry) {
    const QVariant cls = entry.value(QLatin1String("Class")).toVariant();
    const auto minor = PeripheralBatterySupport::bluetoothMinorType(
        cls.isValid() ? PeripheralBatterySupport::intValue(cls) : std::nullopt,
        PeripheralBatterySupport::string(entry.value(QLatin1String("Icon")).toVariant()));
    return PeripheralBatterySupport::kind(entry.value(QLatin1String("Name")).toString(), minor, std::nullopt,
                                          std::nullopt, {});
}
} // namespace

namespace PeripheralBatterySupport {

QByteArray bluetoothReport(const platform::ManagedObjects& objects) {
    QJsonArray devices;
    QStringList paths = objects.keys();
    paths.sort();
    for (const QString& path : std::as_const(paths)) {
        const auto& interfaces = objects.value(path);
        if (!interfaces.contains(kDevice))
            continue;
        const QVariantMap device = interfaces.value(kDevice);
        QJsonObject entry;
        // The user's name for it, as the desktop shows it, else the device's own.
        const QVariant name = device.contains(QLatin1String("Alias")) ? device.value(QLatin1String("Alias"))
                                                                      : device.value(QLatin1String("Name"));
        entry.insert(QLatin1String("Name"), name.toString());
        entry.insert(QLatin1String("Address"), device.value(QLatin1String("Address")).toString());
        entry.insert(QLatin1String("Connected"), device.value(QLatin1String("Connected")).toBool());
        if (device.contains(QLatin1String("Icon")))
            entry.insert(QLatin1String("Icon"), device.value(QLatin1String("Icon")).toString());
        if (device.contains(QLatin1String("Class")))
            entry.insert(QLatin1String("Class"), double(device.value(QLatin1String("Class")).toUInt()));
        if (interfaces.contains(kBattery))
            entry.insert(QLatin1String("Percentage"),
                         int(interfaces.value(kBattery).value(QLatin1String("Percentage")).toUInt()));
        devices.append(entry);
    }
    return QJsonDocument(QJsonObject{{QLatin1String("devices"), devices}}).toJson(QJsonDocument::Compact);
}

std::optional<QString> bluetoothMinorType(std::optional<qint64> classOfDevice, const std::optional<QString>& icon) {
    if (classOfDevice) {
        const qint64 major = (*classOfDevice >> 8) & 0x1F;
        const qint64 minor = (*classOfDevice >> 2) & 0x3F;
        if (major == 5) { // peripheral: keyboard and pointing bits, then the device type
            const qint64 input = (minor >> 4) & 0x3;
            if (input == 1 || input == 3)
                return QStringLiteral("Keyboard");
            if (input == 2)
                return (minor & 0xF) == 5 ? QStringLiteral("Trackpad") : QStringLiteral("Mouse");
            if ((minor & 0xF) == 1 || (minor & 0xF) == 2)
                return QStringLiteral("Gamepad");
        } else if (major == 4) { // audio and video
            if (minor == 1 || minor == 2)
                return QStringLiteral("Headset");
            if (minor == 6)
                return QStringLiteral("Headphones");
        }
    }
    if (icon) {
        static const QHash<QString, QString> byIcon = {
            {QStringLiteral("input-keyboard"), QStringLiteral("Keyboard")},
            {QStringLiteral("input-mouse"), QStringLiteral("Mouse")},
            {QStringLiteral("input-gaming"), QStringLiteral("Gamepad")},
            {QStringLiteral("audio-headset"), QStringLiteral("Headset")},
            {QStringLiteral("audio-headphones"), QStringLiteral("Headphones")},
        };
        if (const auto found = byIcon.constFind(*icon); found != byIcon.constEnd())
            return *found;
    }
    return std::nullopt;
}

QList<PeripheralBatteryDevice> bluetoothDevices(const QByteArray& reportJSON) {
    QList<PeripheralBatteryDevice> devices;
    for (const QJsonObject& entry : connectedEntries(reportJSON)) {
        const auto level = percent(entry.value(QLatin1String("Percentage")).toVariant());
        if (!level)
            continue;
        const QString name = entry.value(QLatin1String("Name")).toString();
        const auto address = string(entry.value(QLatin1String("Address")).toVariant());
        devices.append({address ? QStringLiteral("Bluetooth:") + *address : QStringLiteral("BluetoothName:") + name.toLower(),
                        name, *level, entryKind(entry)});
    }
    return sorted(devices);
}

QHash<QString, PeripheralBatteryKind> bluetoothKindsByName(const QByteArray& reportJSON) {
    QHash<QString, PeripheralBatteryKind> kinds;
    for (const QJsonObject& entry : connectedEntries(reportJSON))
        kinds.insert(entry.value(QLatin1String("Name")).toString().trimmed().toLower(), entryKind(entry));
    return kinds;
}

QList<PeripheralBatteryDevice> mergingBluetoothReadings(const QList<BluetoothBatteryReading>& readings,
                                                        const QList<PeripheralBatteryDevice>& devices,
                                                        const QHash<QString, PeripheralBatteryKind>& knownKinds) {
    QSet<QString> ids, names;
    for (const PeripheralBatteryDevice& device : devices) {
        ids.insert(device.id);
        names.insert(device.name.trimmed().toLower());
    }
    QList<PeripheralBatteryDevice> merged = devices;
    for (const BluetoothBatteryReading& reading : readings) {
        const QString key = reading.name.trimmed().toLower();
        const QString id = QStringLiteral("BluetoothGATT:") + reading.id;
        if (key.isEmpty() || reading.percent < 0 || reading.percent > 100)
            continue;
        if (ids.contains(id))
            continue;
        ids.insert(id);
        if (names.contains(key))
            continue;
        names.insert(key);
        const auto known = knownKinds.constFind(key);
        const PeripheralBatteryKind kind = known != knownKinds.constEnd()
            ? *known
            : PeripheralBatterySupport::kind(reading.name, std::nullopt, std::nullopt, std::nullopt, {});
        merged.append({id, reading.name, reading.percent, kind});
    }
    return sorted(merged);
}

} // namespace PeripheralBatterySupport

BluetoothBatteryRead::Bus BluetoothBatteryRead::onBus(QDBusConnection bus) {
    return {[bus](int timeoutMs) { return platform::BluezBatteries::objects(bus, timeoutMs); },
            [bus](const QString& characteristic, int timeoutMs) {
                return platform::BluezBatteries::readValue(bus, characteristic, timeoutMs);
            }};
}

BluetoothBatteryRead::BluetoothBatteryRead(Bus bus, std::shared_ptr<BoundedProcessCancellation> cancellation,
                                           Completion completion)
    : m_bus(std::move(bus)), m_cancellation(std::move(cancellation)), m_completion(std::move(completion)) {}

void BluetoothBatteryRead::start() {
    if (m_finished || m_cancellation->isCancelled())
        return;
    const QDeadlineTimer deadline(qint64(boundSeconds * 1000));
    QList<BluetoothBatteryReading> readings;
    const auto objects = m_bus.objects(int(deadline.remainingTime()));
    if (!objects) {
        finish(readings);
        return;
    }
    QStringList paths = objects->keys();
    paths.sort();
    for (const QString& path : std::as_const(paths)) {
        const auto& interfaces = objects->value(path);
        const QVariantMap characteristic = interfaces.value(kGattCharacteristic);
        if (characteristic.value(QLatin1String("UUID")).toString().toLower() != platform::BluezBatteries::batteryLevelUUID)
            continue;
        // The characteristic's service must be the Battery service of a connected device.
        const QString servicePath = path.section(QLatin1Char('/'), 0, -2);
        const QVariantMap service = objects->value(servicePath).value(kGattService);
        const QString devicePath = servicePath.section(QLatin1Char('/'), 0, -2);
        const QVariantMap device = objects->value(devicePath).value(kDevice);
        if (service.value(QLatin1String("UUID")).toString().toLower() != platform::BluezBatteries::batteryServiceUUID ||
            !device.value(QLatin1String("Connected")).toBool())
            continue;
        if (m_cancellation->isCancelled() || deadline.hasExpired())
            break;
        const auto value = m_bus.readValue(path, int(deadline.remainingTime()));
        const QString name = (device.contains(QLatin1String("Alias")) ? device.value(QLatin1String("Alias"))
                                                                      : device.value(QLatin1String("Name")))
                                 .toString()
                                 .trimmed();
        if (value && value->size() == 1 && quint8(value->at(0)) <= 100 && !name.isEmpty())
            readings.append({device.value(QLatin1String("Address")).toString(), name, quint8(value->at(0))});
    }
    finish(readings);
}

void BluetoothBatteryRead::cancel() {
    m_cancellation->cancel();
    m_finished = true;
}

void BluetoothBatteryRead::finish(const QList<BluetoothBatteryReading>& readings) {
    if (m_finished)
        return;
    m_finished = true;
    if (!m_cancellation->isCancelled())
        m_completion(readings);
}
