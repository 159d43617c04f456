#pragma once

#include "platform/desktop/RunningApps.h"

namespace platform {

class WindowSystem;

// The running applications as the window system lists them: a process (_NET_WM_PID) with an
// ordinary window that belongs on the task bar is an application, in the order the window
// manager took in its first such window. Reads through the window system, so it may run on any
// thread; without a window system the list is empty.
class WindowSystemRunningApps final : public RunningApps {
public:
    explicit WindowSystemRunningApps(const WindowSystem& windowSystem) : m_windowSystem(windowSystem) {}
    QList<App> runningApplications() override;

private:
    const WindowSystem& m_windowSystem;
};

} // namespace platform
