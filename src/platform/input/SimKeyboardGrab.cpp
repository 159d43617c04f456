#include "platform/input/SimKeyboardGrab.h"

namespace platform {

bool SimKeyboardGrab::begin(quint64 window) {
    if (m_heldElsewhere)
        return false;
    m_active = true;
    m_window = window;
    ++m_grabs;
    return true;
}

bool SimKeyboardGrab::send(const KeyEvent& event) {
    if (!m_active)
        return false;
    Q_EMIT keyEvent(event);
    return true;
}

void SimKeyboardGrab::loseGrab() {
    if (!m_active)
        return;
    m_active = false;
    Q_EMIT lost();
}

} // namespace platform
