#pragma once

#include "core/settings/SettingsBinding.h"

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

class BluetoothSleepService;
namespace platform {
class UserDefaults;
}

// The Bluetooth card of the Energy settings page: the switch that turns Bluetooth off during
// sleep, and while it is on the switch that turns it back on at wake; on a machine without a
// controller one row that says so.
class BluetoothSleepSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSupported READ isSupported NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    // The restore-on-wake option, bound by key.
    Q_PROPERTY(SettingsBinding* settings READ settings CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY changed)

public:
    explicit BluetoothSleepSettingsModel(QObject* parent = nullptr);
    BluetoothSleepSettingsModel(BluetoothSleepService& service, platform::UserDefaults& defaults, QObject* parent = nullptr);

    bool isSupported() const;
    bool enabled() const;
    // Stores the switch and lets the service start or stop watching.
    void setEnabled(bool enabled);
    SettingsBinding* settings() const { return m_settings; }
    // Read by the service at each sleep: nothing to tell it.
    QVariantMap texts() const;

Q_SIGNALS:
    void changed();

private:
    BluetoothSleepService& m_service;
    platform::UserDefaults& m_defaults;
    SettingsBinding* m_settings;
};
