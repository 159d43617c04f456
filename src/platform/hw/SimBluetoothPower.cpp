#include "platform/hw/SimBluetoothPower.h"

#include <QtCore/QTimer>

namespace platform {

void SimBluetoothPower::readPower(std::function<void(std::optional<bool>)> done) {
    QTimer::singleShot(0, this, [this, done = std::move(done)] {
        done(m_hasController ? std::optional<bool>(m_on) : std::nullopt);
    });
}

void SimBluetoothPower::setPower(bool on, std::function<void(bool)> done) {
    QTimer::singleShot(0, this, [this, on, done = std::move(done)] {
        if (!m_hasController) {
            done(false);
            return;
        }
        ++m_switches;
        m_on = on;
        done(true);
    });
}

} // namespace platform
