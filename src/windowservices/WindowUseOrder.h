#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

// The most-recently-used order of windows and applications, as pure functions over three lists:
// the window history (most recent first), the application history (most recently activated
// first) and the window system's front-to-back order.
namespace WindowUseOrder {

inline constexpr int limit = 256;

// One row to be put in order: a window, or an application without one.
struct Entry {
    std::optional<platform::WindowID> windowID;
    qint32 pid = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// Positions into `entries`, in use order: used windows by their last use, then everything else
// by how recently its application was activated and, within an application, front to back; ties
// keep the given order.
QList<qsizetype> order(const QList<Entry>& entries, const QList<platform::WindowID>& windowHistory,
                       const QList<qint32>& appHistory, const QList<platform::WindowID>& frontToBack);
QList<Entry> ordered(const QList<Entry>& entries, const QList<platform::WindowID>& windowHistory,
                     const QList<qint32>& appHistory, const QList<platform::WindowID>& frontToBack);

// The window to the front, and `previous` (when it is another window) right behind it.
QList<platform::WindowID> promoting(platform::WindowID window, std::optional<platform::WindowID> previous,
                                    QList<platform::WindowID> history, int limit);
// A recorded switch: as above with a target; without one only `previous` comes to the front, and
// with neither the history is returned as it is.
QList<platform::WindowID> promoting(std::optional<platform::WindowID> target, std::optional<platform::WindowID> previous,
                                    QList<platform::WindowID> history, int limit);
QList<qint32> promoting(qint32 pid, QList<qint32> history, int limit);

// What still exists, in history order, followed by what is on screen but was never used, front
// to back.
QList<platform::WindowID> reconciled(const QList<platform::WindowID>& history, const QSet<platform::WindowID>& existing,
                                     const QList<platform::WindowID>& frontToBack, int limit);
QList<qint32> reconciled(const QList<qint32>& history, const QSet<qint32>& running, const QList<qint32>& frontToBack,
                         int limit);

} // namespace WindowUseOrder
