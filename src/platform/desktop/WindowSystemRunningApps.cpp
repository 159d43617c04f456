#include "platform/desktop/WindowSystemRunningApps.h"

#include "platform/windows/WindowSystem.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace platform {

QList<RunningApps::App> WindowSystemRunningApps::runningApplications() {
    QHash<WindowID, WindowInfo> byID;
    for (const WindowInfo& window : m_windowSystem.windows())
        byID.insert(window.id, window);
    QList<App> apps;
    QSet<qint32> seen;
    for (WindowID id : m_windowSystem.mappingOrder()) {
        const auto it = byID.constFind(id);
        if (it == byID.constEnd())
            continue;
        const WindowInfo& window = *it;
        // Dialogs, docks, utilities and windows kept off the task bar do not make an application.
        if (!window.pid || window.type != WindowType::Normal || window.states.skipTaskbar || seen.contains(*window.pid))
            continue;
        seen.insert(*window.pid);
        apps.append({*window.pid, window.appName, window.appInstance, window.applicationId, window.title});
    }
    return apps;
}

} // namespace platform
