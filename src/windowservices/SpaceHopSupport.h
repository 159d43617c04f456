#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

// Pure rules about Spaces (here the virtual desktops): where a window lies against what is shown,
// and how far a journey to a hidden window's Space goes.
namespace SpaceHopSupport {

// Bounds both the steps of one journey and the distance a journey attempts at all.
inline constexpr int maximumArrowSteps = 16;

enum class FirstStage { waitForActivationTravel, moveASpace };

// The window lies only on Spaces that are not shown. A window with no Space never does.
bool isParkedOnHiddenSpace(const QList<quint64>& windowSpaces, const QSet<quint64>& visibleSpaces);
bool isOnFullscreenSpace(const QList<quint64>& windowSpaces, const QSet<quint64>& fullscreenSpaces);
// Signed number of Spaces from the shown Space of the target's display to the target (positive:
// to the right); none when the target is shown, unknown, or more than maximumArrowSteps away.
std::optional<int> arrowSteps(const QList<QList<quint64>>& orderedSpacesPerDisplay, const QSet<quint64>& visibleSpaces,
                              quint64 target);
// An application that already shows a window lets the journey start moving at once; otherwise
// activating it may bring its Space by itself.
FirstStage firstStage(bool appHasWindowOnVisibleSpace);

} // namespace SpaceHopSupport
