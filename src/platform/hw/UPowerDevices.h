#pragma once

#include <QtCore/QList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

namespace platform::UPowerDevices {

// UPower's kinds of device ("Type") that are a peripheral with a battery of its own.
enum Type : uint {
    mouse = 5,
    keyboard = 6,
    gamingInput = 12,
    touchpad = 14,
    headset = 17,
    headphones = 19,
};

// The properties of every device UPower knows (org.freedesktop.UPower.Device: "Type",
// "Percentage", "Model", "Serial", "NativePath", "PowerSupply", …), asking and waiting at most
// `timeoutMs` in all: for a worker thread, never the interface thread. Empty when UPower does not
// run or answer.
QList<QVariantMap> read(const QDBusConnection& bus, int timeoutMs);

} // namespace platform::UPowerDevices
