#pragma once

#include "monitor/ConnectedUSBDevice.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>
#include <optional>

// Lists the external USB devices attached now, from /sys/bus/usb/devices: built-in devices, hubs
// and billboard devices are left out. Keeps no state; one per monitor engine.
class USBDeviceSampler {
public:
    explicit USBDeviceSampler(platform::SystemRoot root = platform::SystemRoot::current());

    // Deduplicated and sorted by name.
    QList<ConnectedUSBDevice> sample() const;

    // One device folder's attributes ("idVendor", "idProduct" and "bDeviceClass" as the kernel
    // writes them, in hexadecimal; "product", "manufacturer", "serial", "removable") and its place
    // on the bus ("<busnum>-<devpath>", empty when unknown), or none when it does not count.
    static std::optional<ConnectedUSBDevice> parseDevice(const QVariantMap& attributes, const QString& busPlace);
    // The first device of every id, in order.
    static QList<ConnectedUSBDevice> deduplicated(const QList<ConnectedUSBDevice>& devices);

private:
    platform::SystemRoot m_root;
};
