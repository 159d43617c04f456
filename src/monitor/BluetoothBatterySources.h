#pragma once

#include "monitor/PeripheralBatteryModel.h"
#include "platform/session/SystemBus.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtDBus/QDBusConnection>
#include <functional>
#include <memory>
#include <optional>

class BoundedProcessCancellation;

// One battery level read straight from a Bluetooth LE peripheral (Battery service, Battery Level).
struct BluetoothBatteryReading {
    // The peripheral's address.
    QString id;
    // Trimmed, never empty.
    QString name;
    // 0 to 100.
    int percent = 0;

    bool operator==(const BluetoothBatteryReading&) const = default;
};

// The Bluetooth report (the connected devices as BlueZ lists them, one JSON document) and the
// merge of direct readings into it. Pure.
namespace PeripheralBatterySupport {

// {"devices": [{"Name", "Address", "Connected", "Icon", "Class", "Percentage"}, …]}: BlueZ's
// devices with the charge its own battery reading ("org.bluez.Battery1") gives.
QByteArray bluetoothReport(const platform::ManagedObjects& objects);
// The connected devices of a report that have a charge, in display order.
QList<PeripheralBatteryDevice> bluetoothDevices(const QByteArray& reportJSON);
// Every connected device's kind by its trimmed, lower-cased name, charge or not.
QHash<QString, PeripheralBatteryKind> bluetoothKindsByName(const QByteArray& reportJSON);
// The report's devices with the direct readings that add a device not already named there.
QList<PeripheralBatteryDevice> mergingBluetoothReadings(const QList<BluetoothBatteryReading>& readings,
                                                        const QList<PeripheralBatteryDevice>& devices,
                                                        const QHash<QString, PeripheralBatteryKind>& knownKinds);
// What a device's Bluetooth class of device (or, without one, its icon name) says it is
// ("Keyboard", "Mouse", "Headset", …), in the words the kind rules read.
std::optional<QString> bluetoothMinorType(std::optional<qint64> classOfDevice, const std::optional<QString>& icon);

} // namespace PeripheralBatterySupport

// What the sampler needs of a direct reader: begin, and abandon (no completion follows).
class PeripheralBluetoothReading {
public:
    virtual ~PeripheralBluetoothReading() = default;
    virtual void start() = 0;
    virtual void cancel() = 0;
};

// Reads the Battery Level characteristic of every connected peripheral that offers the Battery
// service to clients (BlueZ keeps it to itself where it reads the battery on its own). Finishes
// within `boundSeconds` of start() with what it has, unless cancelled. Called on one queue.
class BluetoothBatteryRead final : public PeripheralBluetoothReading {
public:
    static constexpr double boundSeconds = 5;
    using Completion = std::function<void(QList<BluetoothBatteryReading>)>;
    // BlueZ's objects, and a characteristic's value, each answered within the given milliseconds.
    struct Bus {
        std::function<std::optional<platform::ManagedObjects>(int timeoutMs)> objects;
        std::function<std::optional<QByteArray>(const QString& characteristic, int timeoutMs)> readValue;
    };
    static Bus onBus(QDBusConnection bus);

    BluetoothBatteryRead(Bus bus, std::shared_ptr<BoundedProcessCancellation> cancellation, Completion completion);

    void start() override;
    void cancel() override;

private:
    void finish(const QList<BluetoothBatteryReading>& readings);

    Bus m_bus;
    std::shared_ptr<BoundedProcessCancellation> m_cancellation;
    Completion m_completion;
    bool m_finished = false;
};
