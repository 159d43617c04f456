#include "windowservices/WindowUseHistories.h"

#include "windowservices/WindowUseOrder.h"

WindowUseHistories::FrontToBack WindowUseHistories::frontToBack(const QList<platform::WindowInfo>& windowsFrontToBack) {
    FrontToBack result;
    QSet<qint32> seen;
    for (const platform::WindowInfo& window : windowsFrontToBack) {
        if (!window.isViewable || !window.isNormalLayer())
            continue;
        result.windows.append(window.id);
        if (window.pid && !seen.contains(*window.pid)) {
            seen.insert(*window.pid);
            result.apps.append(*window.pid);
        }
    }
    return result;
}

void WindowUseHistories::promote(platform::WindowID window, const WindowFocusHistory::Request& request) {
    if (!recording)
        return;
    if (focusHistory.focus(window, request))
        windowHistory = WindowUseOrder::promoting(window, std::nullopt, windowHistory, WindowUseOrder::limit);
}

void WindowUseHistories::reconcile(const QSet<platform::WindowID>& existingWindows, const FrontToBack& frontToBack,
                                   const QSet<qint32>& running, const QUuid& revision) {
    if (!recording)
        return;
    windowHistory = WindowUseOrder::reconciled(windowHistory, existingWindows, frontToBack.windows, WindowUseOrder::limit);
    appHistory = WindowUseOrder::reconciled(appHistory, running, frontToBack.apps, WindowUseOrder::limit);
    focusHistory.reconcile(existingWindows, revision);
}
