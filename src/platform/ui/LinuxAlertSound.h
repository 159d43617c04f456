#pragma once

#include "platform/ui/AlertSound.h"

namespace platform {

// The X server's bell, rung through the application's own display connection at the volume the
// user set for it.
class LinuxAlertSound final : public AlertSound {
public:
    // Whether the application draws on X11, so the bell can be rung.
    static bool isAvailable();
    void beep() override;
};

} // namespace platform
