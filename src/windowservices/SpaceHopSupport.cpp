#include "windowservices/SpaceHopSupport.h"

#include <algorithm>
#include <cstdlib>

namespace SpaceHopSupport {

bool isParkedOnHiddenSpace(const QList<quint64>& windowSpaces, const QSet<quint64>& visibleSpaces) {
    if (windowSpaces.isEmpty() || visibleSpaces.isEmpty())
        return false;
    return std::none_of(windowSpaces.begin(), windowSpaces.end(),
                        [&](quint64 space) { return visibleSpaces.contains(space); });
}

bool isOnFullscreenSpace(const QList<quint64>& windowSpaces, const QSet<quint64>& fullscreenSpaces) {
    return std::any_of(windowSpaces.begin(), windowSpaces.end(),
                       [&](quint64 space) { return fullscreenSpaces.contains(space); });
}

std::optional<int> arrowSteps(const QList<QList<quint64>>& orderedSpacesPerDisplay, const QSet<quint64>& visibleSpaces,
                              quint64 target) {
    const auto display = std::find_if(orderedSpacesPerDisplay.begin(), orderedSpacesPerDisplay.end(),
                                      [&](const QList<quint64>& spaces) { return spaces.contains(target); });
    if (display == orderedSpacesPerDisplay.end() || visibleSpaces.contains(target))
        return std::nullopt;
    const auto shown = std::find_if(display->begin(), display->end(),
                                    [&](quint64 space) { return visibleSpaces.contains(space); });
    if (shown == display->end())
        return std::nullopt;
    const int distance = static_cast<int>(display->indexOf(target) - (shown - display->begin()));
    if (distance == 0 || std::abs(distance) > maximumArrowSteps)
        return std::nullopt;
    return distance;
}

FirstStage firstStage(bool appHasWindowOnVisibleSpace) {
    return appHasWindowOnVisibleSpace ? FirstStage::moveASpace : FirstStage::waitForActivationTravel;
}

} // namespace SpaceHopSupport
