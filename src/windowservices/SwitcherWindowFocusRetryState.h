#pragma once

#include "platform/windows/WindowSystem.h"

#include <QtCore/QSet>
#include <functional>
#include <optional>

// What the follow-up focus passes of one activation know: whether the target started minimized
// and has been seen restored since, which windows its application had before, and whether the
// passes still act. Shared by the activation's passes and a journey between desktops.
class SwitcherWindowFocusRetryState {
public:
    // The known windows are the given ones plus the target, or none when none are given.
    SwitcherWindowFocusRetryState(platform::WindowID targetWindowID, bool targetStartedMinimized,
                                  const QSet<platform::WindowID>& knownWindowIDs);

    bool targetStartedMinimized() const { return m_targetStartedMinimized; }
    const QSet<platform::WindowID>& knownWindowIDs() const { return m_knownWindowIDs; }
    bool targetWasObservedRestored() const { return m_targetWasObservedRestored; }
    bool isActive() const { return m_isActive; }

    void observe(std::optional<bool> targetMinimizedState);

    // Whether one more pass may act; the lazily asked values are read only when a rule needs them.
    bool shouldContinue(qint32 targetPID, std::optional<qint32> sourcePID,
                        const std::function<std::optional<qint32>()>& frontmostPID,
                        std::optional<bool> targetMinimizedState,
                        const std::function<QSet<platform::WindowID>()>& targetAppWindowIDs,
                        const std::function<std::optional<platform::WindowID>()>& targetAppFocusedWindowID,
                        const std::function<bool()>& targetWindowIsFocused, bool stopsWhenTargetFocused,
                        bool ignoresForeground, qint32 ownPID);

private:
    bool decide(qint32 targetPID, std::optional<qint32> sourcePID,
                const std::function<std::optional<qint32>()>& frontmostPID, std::optional<bool> targetMinimizedState,
                const std::function<QSet<platform::WindowID>()>& targetAppWindowIDs,
                const std::function<std::optional<platform::WindowID>()>& targetAppFocusedWindowID,
                bool ignoresForeground, qint32 ownPID) const;

    bool m_targetStartedMinimized;
    QSet<platform::WindowID> m_knownWindowIDs;
    bool m_targetWasObservedRestored;
    bool m_isActive = true;
};
