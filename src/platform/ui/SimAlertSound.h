#pragma once

#include "platform/ui/AlertSound.h"

namespace platform {

// Counts the beeps instead of playing them.
class SimAlertSound final : public AlertSound {
public:
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }

private:
    int m_beeps = 0;
};

} // namespace platform
