#include "platform/windows/WindowSystem.h"

namespace platform {

bool WindowSystem::activeWindowIsFullscreen() const {
    const std::optional<WindowID> active = activeWindow();
    if (!active)
        return false;
    const std::optional<WindowInfo> info = window(*active);
    return info && info->states.fullscreen;
}

} // namespace platform
