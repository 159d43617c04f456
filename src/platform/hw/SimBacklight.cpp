#include "platform/hw/SimBacklight.h"

#include <QtCore/QTimer>

namespace platform {

void SimBacklight::setLevel(double level, std::function<void(bool)> done) {
    ++m_writes;
    const bool ok = m_present;
    if (ok)
        m_level = level;
    QTimer::singleShot(0, this, [done = std::move(done), ok] { done(ok); });
}

} // namespace platform
