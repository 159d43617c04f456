#pragma once

#include "platform/session/SystemBus.h"

#include <QtCore/QByteArray>
#include <QtDBus/QDBusConnection>
#include <optional>

// BlueZ (org.bluez on the system bus) as the peripheral batteries read it: its objects, and the
// value of a GATT characteristic. Both wait for the answer: for a worker thread, never the
// interface thread.
namespace platform::BluezBatteries {

inline const QString batteryServiceUUID = QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb");
inline const QString batteryLevelUUID = QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb");

// Adapters, devices ("org.bluez.Device1", with "org.bluez.Battery1" where BlueZ reads the battery
// itself) and their GATT services and characteristics. None when BlueZ does not run or answer.
std::optional<ManagedObjects> objects(const QDBusConnection& bus, int timeoutMs);

// The characteristic's value ("org.bluez.GattCharacteristic1.ReadValue"), or none.
std::optional<QByteArray> readValue(const QDBusConnection& bus, const QString& characteristic, int timeoutMs);

} // namespace platform::BluezBatteries
