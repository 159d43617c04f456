#pragma once

#include "platform/input/KeyboardGrab.h"

namespace platform {

// A keyboard a test scripts: it refuses a grab when told another program holds the keyboard,
// delivers scripted key events only while grabbed, and can lose the grab.
class SimKeyboardGrab final : public KeyboardGrab {
    Q_OBJECT
public:
    using KeyboardGrab::KeyboardGrab;

    bool begin(quint64 window) override;
    void end() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void setHeldElsewhere(bool held) { m_heldElsewhere = held; }
    // Sends the event when grabbed; false when it went to other programs instead.
    bool send(const KeyEvent& event);
    void loseGrab();
    quint64 window() const { return m_window; }
    int grabCount() const { return m_grabs; }

private:
    bool m_active = false;
    bool m_heldElsewhere = false;
    quint64 m_window = 0;
    int m_grabs = 0;
};

} // namespace platform
