#include "windowservices/SwitcherSupport.h"

namespace SwitcherSupport {

SwitcherActivationPlan activationPlan(bool targetsSpecificWindow) {
    if (targetsSpecificWindow)
        return {false, false, true};
    return {true, true, false};
}

SwitcherAppActivationRoute appActivationRoute(const SwitcherActivationPlan& plan,
                                              std::optional<platform::WindowID> windowID) {
    if (!windowID || plan.activateAllWindows)
        return {};
    return {windowID};
}

std::optional<qint32> focusRetrySourcePID(std::optional<qint32> sessionSourcePID, std::optional<qint32> handoffSourcePID,
                                          qint32 targetPID, qint32 ownPID) {
    if (sessionSourcePID)
        return sessionSourcePID;
    if (handoffSourcePID && *handoffSourcePID != targetPID && *handoffSourcePID != ownPID)
        return handoffSourcePID;
    return std::nullopt;
}

QSet<platform::WindowID> focusRetryWindowIDs(const QList<platform::WindowInfo>& windows, qint32 ownerPID) {
    QSet<platform::WindowID> ids;
    for (const platform::WindowInfo& window : windows) {
        if (window.pid == ownerPID)
            ids.insert(window.id);
    }
    return ids;
}

bool shouldRestoreSourceAfterTargetMinimize(qint32 targetPID, std::optional<qint32> sourcePID,
                                            std::optional<qint32> frontmostPID, bool targetIsMinimized, qint32 ownPID,
                                            bool frontmostMatchesTargetBundle, bool frontmostCanBeSystemPromotion) {
    if (!targetIsMinimized || !sourcePID || !frontmostPID || targetPID == *sourcePID || *frontmostPID == *sourcePID)
        return false;
    return *frontmostPID == targetPID || *frontmostPID == ownPID || frontmostMatchesTargetBundle ||
           frontmostCanBeSystemPromotion;
}

bool shouldRestoreSourceAfterTargetMinimizeIntent(qint32 targetPID, std::optional<qint32> sourcePID,
                                                  std::optional<qint32> frontmostPID,
                                                  const std::function<std::optional<platform::WindowID>()>& focusedWindowID,
                                                  platform::WindowID targetWindowID,
                                                  const std::function<bool()>& targetIsMinimized, qint32 ownPID,
                                                  const std::function<bool()>& frontmostMatchesTargetBundle,
                                                  bool frontmostCanBeSystemPromotion) {
    if (!sourcePID || *sourcePID == targetPID)
        return false;
    if (frontmostPID && *frontmostPID == *sourcePID)
        return false;
    const auto minimizedOrFocusMovedAway = [&] {
        if (targetIsMinimized())
            return true;
        const std::optional<platform::WindowID> focused = focusedWindowID();
        return focused && *focused != targetWindowID;
    };
    if (!frontmostPID || *frontmostPID == targetPID || *frontmostPID == ownPID)
        return minimizedOrFocusMovedAway();
    if (frontmostMatchesTargetBundle())
        return minimizedOrFocusMovedAway();
    return frontmostCanBeSystemPromotion && targetIsMinimized();
}

bool shouldStageSourceBehindTarget(qint32 targetPID, std::optional<qint32> sourcePID,
                                   std::optional<platform::WindowID> sourceWindowID, qint32 ownPID) {
    return sourcePID && *sourcePID != targetPID && *sourcePID != ownPID && sourceWindowID;
}

bool shouldContinueAppActivationRetry(qint32 targetPID, std::optional<qint32> sourcePID,
                                      std::optional<qint32> frontmostPID, bool targetWasObservedFrontmost, qint32 ownPID) {
    if (!frontmostPID)
        return !targetWasObservedFrontmost;
    if (*frontmostPID == targetPID)
        return true;
    if (targetWasObservedFrontmost)
        return false;
    return (sourcePID && *frontmostPID == *sourcePID) || *frontmostPID == ownPID;
}

bool shouldKeepMinimizeRestoreObserver(qint32 targetPID, qint32 sourcePID, qint32 activatedPID, qint32 ownPID,
                                       bool activatedMatchesTargetBundle) {
    return activatedPID == targetPID || activatedPID == sourcePID || activatedPID == ownPID ||
           activatedMatchesTargetBundle;
}

bool shouldRestoreHiddenApp(quint64 revealGeneration, quint64 currentGeneration, bool appWasReactivated) {
    return revealGeneration == currentGeneration && !appWasReactivated;
}

} // namespace SwitcherSupport
