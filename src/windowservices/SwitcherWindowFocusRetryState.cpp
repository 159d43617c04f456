#include "windowservices/SwitcherWindowFocusRetryState.h"

SwitcherWindowFocusRetryState::SwitcherWindowFocusRetryState(platform::WindowID targetWindowID,
                                                             bool targetStartedMinimized,
                                                             const QSet<platform::WindowID>& knownWindowIDs)
    : m_targetStartedMinimized(targetStartedMinimized), m_knownWindowIDs(knownWindowIDs),
      m_targetWasObservedRestored(!targetStartedMinimized) {
    if (!m_knownWindowIDs.isEmpty())
        m_knownWindowIDs.insert(targetWindowID);
}

void SwitcherWindowFocusRetryState::observe(std::optional<bool> targetMinimizedState) {
    if (targetMinimizedState && !*targetMinimizedState)
        m_targetWasObservedRestored = true;
}

bool SwitcherWindowFocusRetryState::shouldContinue(
    qint32 targetPID, std::optional<qint32> sourcePID, const std::function<std::optional<qint32>()>& frontmostPID,
    std::optional<bool> targetMinimizedState, const std::function<QSet<platform::WindowID>()>& targetAppWindowIDs,
    const std::function<std::optional<platform::WindowID>()>& targetAppFocusedWindowID,
    const std::function<bool()>& targetWindowIsFocused, bool stopsWhenTargetFocused, bool ignoresForeground,
    qint32 ownPID) {
    if (!m_isActive)
        return false;
    if (stopsWhenTargetFocused && !ignoresForeground && !m_targetStartedMinimized) {
        const std::optional<qint32> front = frontmostPID();
        if (front && *front == targetPID && targetWindowIsFocused()) {
            m_isActive = false;
            return false;
        }
    }
    const bool result = decide(targetPID, sourcePID, frontmostPID, targetMinimizedState, targetAppWindowIDs,
                               targetAppFocusedWindowID, ignoresForeground, ownPID);
    m_isActive = result;
    observe(targetMinimizedState);
    return result;
}

bool SwitcherWindowFocusRetryState::decide(
    qint32 targetPID, std::optional<qint32> sourcePID, const std::function<std::optional<qint32>()>& frontmostPID,
    std::optional<bool> targetMinimizedState, const std::function<QSet<platform::WindowID>()>& targetAppWindowIDs,
    const std::function<std::optional<platform::WindowID>()>& targetAppFocusedWindowID, bool ignoresForeground,
    qint32 ownPID) const {
    const bool minimizedNow = targetMinimizedState.value_or(false);
    // Minimized again by the user after it came back: leave it.
    if (minimizedNow && (!m_targetStartedMinimized || m_targetWasObservedRestored))
        return false;
    const auto windowTest = [&] {
        if (m_knownWindowIDs.isEmpty())
            return true;
        const QSet<platform::WindowID> now = targetAppWindowIDs();
        if (m_knownWindowIDs.contains(now))
            return true;
        // A window appeared that was not there at the start: follow it only while the
        // application is in front and the new window does not have the focus.
        if (!ignoresForeground) {
            const std::optional<qint32> front = frontmostPID();
            if (!front || *front != targetPID)
                return false;
        }
        const std::optional<platform::WindowID> focused = targetAppFocusedWindowID();
        return !focused || m_knownWindowIDs.contains(*focused);
    };
    if (ignoresForeground)
        return windowTest();
    const std::optional<qint32> front = frontmostPID();
    if (!front)
        return true;
    if (*front == targetPID)
        return windowTest();
    if (*front == ownPID)
        return true;
    if (sourcePID && *front == *sourcePID)
        return true;
    return m_targetStartedMinimized && minimizedNow && !sourcePID;
}
