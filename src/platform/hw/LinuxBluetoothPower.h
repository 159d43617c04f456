#pragma once

#include "platform/hw/BluetoothPower.h"

#include <QtDBus/QDBusConnection>

class QDBusMessage;

namespace platform {

// BlueZ on the system bus: the first object with the org.bluez.Adapter1 interface in the
// service's object tree, and its "Powered" property.
class LinuxBluetoothPower final : public BluetoothPower {
    Q_OBJECT
public:
    explicit LinuxBluetoothPower(QDBusConnection bus, QObject* parent = nullptr);

    void readPower(std::function<void(std::optional<bool>)> done) override;
    void setPower(bool on, std::function<void(bool)> done) override;

    struct Adapter {
        QString path;
        std::optional<bool> powered;
    };
    // The first adapter in an answer of GetManagedObjects (lowest path first), public for tests.
    static std::optional<Adapter> adapterFrom(const QDBusMessage& managedObjects);

private:
    void findAdapter(std::function<void(std::optional<Adapter>)> done);

    QDBusConnection m_bus;
};

} // namespace platform
