#pragma once

#include "platform/input/PointerPresses.h"

namespace platform {

// Presses a test makes; like the desktop's, they reach only a started listener.
class SimPointerPresses final : public PointerPresses {
public:
    bool start(Handler handler) override {
        if (!m_available)
            return false;
        m_handler = std::move(handler);
        return true;
    }
    void stop() override { m_handler = nullptr; }
    bool isRunning() const override { return bool(m_handler); }

    void setAvailable(bool available) { m_available = available; }
    // False when nobody listens.
    bool press(const QPointF& point) {
        if (!m_handler)
            return false;
        m_handler(point);
        return true;
    }

private:
    Handler m_handler;
    bool m_available = true;
};

} // namespace platform
