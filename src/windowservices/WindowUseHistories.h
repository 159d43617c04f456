#pragma once

#include "platform/windows/WindowSystem.h"
#include "windowservices/WindowFocusHistory.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QUuid>

// The window use tracker's state: the window and application histories and the focus history,
// which the tracker on the main thread and its watcher thread both read and change. Every use
// holds `lock`; while `recording` is off nothing is changed.
struct WindowUseHistories {
    // The window system's on-screen ordinary windows front to back, and their applications, each
    // once, at the place of its frontmost window.
    struct FrontToBack {
        QList<platform::WindowID> windows;
        QList<qint32> apps;
        friend bool operator==(const FrontToBack&, const FrontToBack&) = default;
    };
    static FrontToBack frontToBack(const QList<platform::WindowInfo>& windowsFrontToBack);

    mutable QMutex lock;
    QList<platform::WindowID> windowHistory;
    QList<qint32> appHistory;
    WindowFocusHistory focusHistory;
    bool recording = false;

    // The caller holds the lock for both.
    // Records a window read for `request`.
    void promote(platform::WindowID window, const WindowFocusHistory::Request& request);
    // What a window listing found; `revision` is the focus history's revision as read before it
    // listed.
    void reconcile(const QSet<platform::WindowID>& existingWindows, const FrontToBack& frontToBack,
                   const QSet<qint32>& running, const QUuid& revision);
};
