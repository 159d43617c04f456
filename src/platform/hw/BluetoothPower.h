#pragma once

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace platform {

// The power switch of the machine's Bluetooth controller. Answers arrive on the main thread.
class BluetoothPower : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the controller is on; none when the machine has no controller (or none answers).
    virtual void readPower(std::function<void(std::optional<bool> poweredOn)> done) = 0;
    // Switches the controller on or off; `done` gets whether that was accepted.
    virtual void setPower(bool on, std::function<void(bool)> done) = 0;
};

} // namespace platform
