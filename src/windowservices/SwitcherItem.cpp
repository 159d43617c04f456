#include "windowservices/SwitcherItem.h"

SwitcherItem SwitcherItem::window(platform::WindowID windowID, const QString& title, const QString& appName,
                                  qint32 pid, std::optional<qint32> windowOwnerPID, bool isOnScreen,
                                  bool isAppHidden, bool isMinimized, bool isFullscreen, const platform::Rect& frame) {
    SwitcherItem item;
    item.id = QStringLiteral("w:") + QString::number(windowID);
    item.title = title;
    item.appName = appName;
    item.pid = pid;
    item.windowOwnerPID = windowOwnerPID.value_or(pid);
    item.windowID = windowID;
    item.isOnScreen = isOnScreen;
    item.isAppHidden = isAppHidden;
    item.isMinimized = isMinimized;
    item.isFullscreen = isFullscreen;
    item.frame = frame;
    return item;
}

SwitcherItem SwitcherItem::appOnly(const QString& appName, qint32 pid, bool isAppHidden) {
    SwitcherItem item;
    item.id = QStringLiteral("a:") + QString::number(pid);
    item.title = appName;
    item.appName = appName;
    item.pid = pid;
    item.windowOwnerPID = pid;
    item.isAppHidden = isAppHidden;
    return item;
}

SwitcherItem SwitcherItem::withHiddenSpaceState(bool onHiddenSpace) const {
    SwitcherItem copy = *this;
    copy.isOnHiddenSpace = onHiddenSpace;
    return copy;
}
