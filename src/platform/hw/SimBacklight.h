#pragma once

#include "platform/hw/Backlight.h"

namespace platform {

// A panel whose level a test sets; none stands for a machine without a built-in panel (or one
// whose panel is switched off, as with the lid closed). Writes answer on a later turn.
class SimBacklight final : public Backlight {
    Q_OBJECT
public:
    using Backlight::Backlight;

    std::optional<double> level() const override { return m_present ? std::optional<double>(m_level) : std::nullopt; }
    void setLevel(double level, std::function<void(bool)> done) override;

    void setPresent(bool present) { m_present = present; }
    void setStoredLevel(double level) { m_level = level; }
    double storedLevel() const { return m_level; }
    int writes() const { return m_writes; }

private:
    bool m_present = true;
    double m_level = 1.0;
    int m_writes = 0;
};

} // namespace platform
