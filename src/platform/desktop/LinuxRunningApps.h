#pragma once

#include "platform/desktop/RunningApps.h"

namespace platform {

// Running applications on X11, read from the window manager's client list (EWMH
// _NET_CLIENT_LIST): an application is a process (_NET_WM_PID) with a normal window that belongs
// on the task bar. Each call opens a connection of its own to $DISPLAY, so it may run on any
// thread; without a display the list is empty.
class LinuxRunningApps final : public RunningApps {
public:
    QList<App> runningApplications() override;
};

} // namespace platform
