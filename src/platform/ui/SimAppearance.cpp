#include "platform/ui/SimAppearance.h"

namespace platform {

void SimAppearance::setColorScheme(ColorScheme scheme) {
    if (m_scheme == scheme)
        return;
    m_scheme = scheme;
    Q_EMIT changed();
}

bool SimAppearance::requestColorScheme(ColorScheme scheme) {
    if (!m_switchable)
        return false;
    setColorScheme(scheme);
    return true;
}

void SimAppearance::setIncreaseContrast(bool on) {
    if (m_increaseContrast == on)
        return;
    m_increaseContrast = on;
    Q_EMIT changed();
}

void SimAppearance::setReduceTransparency(bool on) {
    if (m_reduceTransparency == on)
        return;
    m_reduceTransparency = on;
    Q_EMIT changed();
}

} // namespace platform
