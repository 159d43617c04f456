#pragma once

#include "platform/windows/WindowSystem.h"

#include <functional>
#include <memory>

namespace platform {

// One window as its application presents it: a role and subrole in the accessibility
// vocabulary ("AXWindow"; "AXStandardWindow", "AXDialog", "AXFloatingWindow", "AXUnknown"), its
// title, frame (global y-up) and states.
struct ApplicationWindow {
    std::optional<WindowID> id; // none when the window's number cannot be resolved
    QString role;
    std::optional<QString> subrole;
    QString title;
    std::optional<Rect> frame;
    bool isMinimized = false;
    bool isFullscreen = false;
    friend bool operator==(const ApplicationWindow&, const ApplicationWindow&) = default;
};

// An application's answer about its windows.
struct ApplicationWindowsAnswer {
    // False when the list of windows could not be read although the application answered.
    bool windowsReadable = true;
    QList<ApplicationWindow> windows;
    std::optional<ApplicationWindow> mainWindow;
    std::optional<ApplicationWindow> focusedWindow;
    friend bool operator==(const ApplicationWindowsAnswer&, const ApplicationWindowsAnswer&) = default;
};

// Asks applications which windows they present. One query belongs to one window listing: it is
// made with the window server's list of that moment and then asked about many applications at
// once, from worker threads.
class ApplicationWindows {
public:
    class Query {
    public:
        virtual ~Query() = default;
        // The application's answer; none when it does not respond (or `isCancelled` turned true
        // while it was asked). May block; safe from any thread.
        virtual std::optional<ApplicationWindowsAnswer> read(qint32 pid, const std::function<bool()>& isCancelled) = 0;
    };

    virtual ~ApplicationWindows() = default;
    virtual std::unique_ptr<Query> beginQuery(const QList<WindowInfo>& windowServerList) = 0;

    // What an application presents of the window manager's windows: its windows in the window
    // server's order (menus, docks, splash screens and notifications are not windows to it), and
    // the focused window as its main and focused window.
    static ApplicationWindowsAnswer answerFromWindowList(const QList<WindowInfo>& windowServerList, qint32 pid,
                                                         std::optional<WindowID> activeWindow);
};

// On X11 the applications' windows are the window manager's (EWMH) grouped by _NET_WM_PID: every
// application answers at once from the list the query was made with.
class LinuxApplicationWindows final : public ApplicationWindows {
public:
    explicit LinuxApplicationWindows(const WindowSystem& windowSystem);
    std::unique_ptr<Query> beginQuery(const QList<WindowInfo>& windowServerList) override;

private:
    const WindowSystem& m_windowSystem;
};

} // namespace platform
