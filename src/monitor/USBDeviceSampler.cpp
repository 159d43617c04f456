#include "monitor/USBDeviceSampler.h"

#include <QtCore/QCollator>
#include <QtCore/QSet>
#include <algorithm>

namespace {
const QString kDevices = QStringLiteral("/sys/bus/usb/devices");

std::optional<int> hexNumber(const QVariant& value) {
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 16);
    return ok ? std::optional(number) : std::nullopt;
}
} // namespace

USBDeviceSampler::USBDeviceSampler(platform::SystemRoot root) : m_root(std::move(root)) {}

std::optional<ConnectedUSBDevice> USBDeviceSampler::parseDevice(const QVariantMap& attributes, const QString& busPlace) {
    // "fixed": the port is wired to a built-in device (a laptop's camera, keyboard, card reader).
    if (attributes.value(QStringLiteral("removable")).toString().trimmed() == QLatin1String("fixed"))
        return std::nullopt;
    ConnectedUSBDevice device;
    device.vendorId = hexNumber(attributes.value(QStringLiteral("idVendor"))).value_or(0);
    device.productId = hexNumber(attributes.value(QStringLiteral("idProduct"))).value_or(0);
    if (device.vendorId == 0 && device.productId == 0)
        return std::nullopt;
    // Hubs and billboard devices (which only describe a USB-C mode) are not devices to the user.
    const auto deviceClass = hexNumber(attributes.value(QStringLiteral("bDeviceClass")));
    if (deviceClass == 0x09 || deviceClass == 0x11)
        return std::nullopt;
    device.name = attributes.value(QStringLiteral("product")).toString().trimmed();
    const QString vendor = attributes.value(QStringLiteral("manufacturer")).toString().trimmed();
    if (!vendor.isEmpty())
        device.vendorName = vendor;
    const QString serial = attributes.value(QStringLiteral("serial")).toString().trimmed();
    const QString prefix = QStringLiteral("%1-%2-").arg(device.vendorId).arg(device.productId);
    if (!busPlace.isEmpty())
        device.id = prefix + busPlace;
    else if (!serial.isEmpty())
        device.id = prefix + serial;
    else
        device.id = prefix + device.name;
    return device;
}

QList<ConnectedUSBDevice> USBDeviceSampler::deduplicated(const QList<ConnectedUSBDevice>& devices) {
    QList<ConnectedUSBDevice> unique;
    QSet<QString> seen;
    for (const ConnectedUSBDevice& device : devices) {
        if (seen.contains(device.id))
            continue;
        seen.insert(device.id);
        unique.append(device);
    }
    return unique;
}

QList<ConnectedUSBDevice> USBDeviceSampler::sample() const {
    QList<ConnectedUSBDevice> devices;
    for (const QString& entry : m_root.list(kDevices)) {
        // Interfaces ("1-1:1.0") and root hubs ("usb1") are not devices.
        if (entry.contains(QLatin1Char(':')) || entry.startsWith(QLatin1String("usb")))
            continue;
        const QString folder = kDevices + QLatin1Char('/') + entry + QLatin1Char('/');
        QVariantMap attributes;
        for (const char* name : {"idVendor", "idProduct", "bDeviceClass", "product", "manufacturer", "serial", "removable"})
            if (const auto value = m_root.readLine(folder + QLatin1String(name)))
                attributes.insert(QLatin1String(name), *value);
        const auto bus = m_root.readLine(folder + QStringLiteral("busnum"));
        const auto path = m_root.readLine(folder + QStringLiteral("devpath"));
        const QString place = bus && path && !bus->isEmpty() && !path->isEmpty() ? *bus + QLatin1Char('-') + *path : QString();
        if (const auto device = parseDevice(attributes, place))
            devices.append(*device);
    }
    devices = deduplicated(devices);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(devices.begin(), devices.end(), [&](const ConnectedUSBDevice& a, const ConnectedUSBDevice& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return devices;
}
