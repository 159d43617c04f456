#pragma once

#include <QtCore/QPointF>
#include <functional>

namespace platform {

// Mouse button presses anywhere on the desktop, other applications' windows included, reported on
// the main thread with the pointer's place in desktop coordinates as Qt gives them (y down; window
// code turns them into global ones). It only listens: every press still reaches its window. Wheel
// steps are not presses.
class PointerPresses {
public:
    using Handler = std::function<void(const QPointF&)>;

    virtual ~PointerPresses() = default;
    // Starts reporting to `handler`; false when the desktop offers no such reports.
    virtual bool start(Handler handler) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace platform
