#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

// What kind of peripheral a battery belongs to.
enum class PeripheralBatteryKind {
    keyboard,
    mouse,
    trackpad,
    audio,
    device,
};

QString rawValue(PeripheralBatteryKind kind);

// One peripheral's charge.
struct PeripheralBatteryDevice {
    // Stable across samples; its prefix says which source found the device.
    QString id;
    // Never empty.
    QString name;
    // 0 to 100.
    int percent = 0;
    PeripheralBatteryKind kind = PeripheralBatteryKind::device;

    bool operator==(const PeripheralBatteryDevice&) const = default;
};

// The peripherals' batteries at one moment, in display order.
struct PeripheralBatterySample {
    QList<PeripheralBatteryDevice> devices;
    // When each device (by id) was last seen, in seconds of system uptime.
    QHash<QString, double> observedAt;

    bool operator==(const PeripheralBatterySample&) const = default;
};
