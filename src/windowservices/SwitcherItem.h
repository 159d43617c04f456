#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/WindowSystem.h"

#include <QtCore/QString>
#include <optional>

// One row of a window list: a window, or an application listed without a window. A plain value,
// equal field by field.
struct SwitcherItem {
    QString id; // "w:<window number>" for a window, "a:<pid>" for an application entry
    QString title;
    QString appName;
    qint32 pid = 0;            // the application the row belongs to
    qint32 windowOwnerPID = 0; // the process that draws the window; `pid` unless a helper does
    std::optional<platform::WindowID> windowID;
    bool isOnScreen = false;
    bool isAppHidden = false;
    bool isMinimized = false;
    bool isFullscreen = false;
    bool isOnHiddenSpace = false;
    platform::Rect frame; // global y-up coordinates, like the screens' frames

    static SwitcherItem window(platform::WindowID windowID, const QString& title, const QString& appName, qint32 pid,
                               std::optional<qint32> windowOwnerPID, bool isOnScreen, bool isAppHidden,
                               bool isMinimized, bool isFullscreen, const platform::Rect& frame);
    static SwitcherItem appOnly(const QString& appName, qint32 pid, bool isAppHidden);

    SwitcherItem withHiddenSpaceState(bool onHiddenSpace) const;
    // Counts as minimized where a list places minimized rows.
    bool isMinimizedForPlacement(bool treatHiddenAppsLikeMinimized) const {
        return isMinimized || (treatHiddenAppsLikeMinimized && isAppHidden);
    }
    // The window whose picture stands for the row.
    std::optional<platform::WindowID> previewWindowID() const { return windowID; }

    friend bool operator==(const SwitcherItem&, const SwitcherItem&) = default;
};
