#pragma once

#include "platform/hw/BluetoothPower.h"

namespace platform {

// A controller that a test switches and inspects; without one every read answers none and every
// switch fails. Answers come on a later turn of the event loop.
class SimBluetoothPower final : public BluetoothPower {
    Q_OBJECT
public:
    using BluetoothPower::BluetoothPower;

    void readPower(std::function<void(std::optional<bool>)> done) override;
    void setPower(bool on, std::function<void(bool)> done) override;

    void setHasController(bool has) { m_hasController = has; }
    void setPoweredOn(bool on) { m_on = on; }
    bool isPoweredOn() const { return m_on; }
    int switches() const { return m_switches; }

private:
    bool m_hasController = true;
    bool m_on = true;
    int m_switches = 0;
};

} // namespace platform
