#pragma once

namespace platform {

// The desktop's short alert sound, played when the user's input is refused.
class AlertSound {
public:
    virtual ~AlertSound() = default;
    virtual void beep() = 0;
};

} // namespace platform
