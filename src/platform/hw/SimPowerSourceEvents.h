#pragma once

#include "platform/hw/PowerSourceEvents.h"

namespace platform {

// Power-source changes that a test announces; only a started watch passes them on.
class SimPowerSourceEvents final : public PowerSourceEvents {
    Q_OBJECT
public:
    using PowerSourceEvents::PowerSourceEvents;

    void start() override { m_started = true; }
    void stop() override { m_started = false; }
    bool isStarted() const override { return m_started; }

    void announceChange() {
        if (m_started)
            Q_EMIT changed();
    }

private:
    bool m_started = false;
};

} // namespace platform
