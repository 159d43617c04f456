#include "platform/windows/ApplicationWindows.h"

namespace platform {

namespace {

std::optional<ApplicationWindow> presented(const WindowInfo& info) {
    ApplicationWindow window;
    switch (info.type) {
    case WindowType::Normal:
        window.subrole = QStringLiteral("AXStandardWindow");
        break;
    case WindowType::Dialog:
        window.subrole = QStringLiteral("AXDialog");
        break;
    case WindowType::Utility:
    case WindowType::Toolbar:
        window.subrole = QStringLiteral("AXFloatingWindow");
        break;
    case WindowType::Other:
        window.subrole = QStringLiteral("AXUnknown");
        break;
    case WindowType::Menu:
    case WindowType::Splash:
    case WindowType::Dock:
    case WindowType::Desktop:
    case WindowType::Notification:
        return std::nullopt;
    }
    window.id = info.id;
    window.role = QStringLiteral("AXWindow");
    window.title = info.title;
    window.frame = info.frame;
    window.isMinimized = info.states.hidden;
    window.isFullscreen = info.states.fullscreen;
    return window;
}

class ListQuery final : public ApplicationWindows::Query {
public:
    ListQuery(QList<WindowInfo> list, std::optional<WindowID> active) : m_list(std::move(list)), m_active(active) {}
    std::optional<ApplicationWindowsAnswer> read(qint32 pid, const std::function<bool()>& isCancelled) override {
        if (isCancelled && isCancelled())
            return std::nullopt;
        return ApplicationWindows::answerFromWindowList(m_list, pid, m_active);
    }

private:
    const QList<WindowInfo> m_list;
    const std::optional<WindowID> m_active;
};

} // namespace

ApplicationWindowsAnswer ApplicationWindows::answerFromWindowList(const QList<WindowInfo>& windowServerList, qint32 pid,
                                                                  std::optional<WindowID> activeWindow) {
    ApplicationWindowsAnswer answer;
    for (const WindowInfo& info : windowServerList) {
        if (info.pid != pid)
            continue;
        const std::optional<ApplicationWindow> window = presented(info);
        if (!window)
            continue;
        answer.windows.append(*window);
        if (activeWindow == info.id) {
            answer.mainWindow = window;
            answer.focusedWindow = window;
        }
    }
    return answer;
}

LinuxApplicationWindows::LinuxApplicationWindows(const WindowSystem& windowSystem) : m_windowSystem(windowSystem) {}

std::unique_ptr<ApplicationWindows::Query> LinuxApplicationWindows::beginQuery(const QList<WindowInfo>& windowServerList) {
    return std::make_unique<ListQuery>(windowServerList, m_windowSystem.activeWindow());
}

} // namespace platform
