#pragma once

#include "platform/core/Geometry.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace platform {
class UserDefaults;
}

// The identity under which the main status item is remembered (its autosave name), the placement
// generation that gives it a fresh identity when the desktop has lost or hidden it, and the rules
// the recovery uses to tell whether the item found its place.
namespace StatusItemPlacementSupport {

// The autosave name of generation 0; later generations add "." and their number.
inline const QString mainAutosaveNameBase = QStringLiteral("QuorvelleMenuBarItem");
inline constexpr int maxPlacementGeneration = 10000;

// The stored generation, read within 0...maxPlacementGeneration.
int placementGeneration(const platform::UserDefaults& defaults);
QString autosaveName(int generation);
// The name the main item is created under.
QString mainAutosaveName(const platform::UserDefaults& defaults);
QString preferredPositionKey(const QString& autosaveName);
// Forgets whether the current identity was shown, before the item is made again.
void clearRememberedVisibility(platform::UserDefaults& defaults);
// Moves the main item to a new identity: every identity used so far, and the new one, lose what
// was remembered about them; the generation after the highest wraps around to 1.
void bumpPlacementGeneration(platform::UserDefaults& defaults);

// The frame lies in the menu-bar band of a screen it overlaps.
bool isPlacedStatusFrame(const platform::Rect& frame, const QList<platform::Rect>& screenFrames);
// Waiting for the item to settle goes on while grace is left and its frame is still settling.
bool shouldKeepWaitingForSettlement(bool isOnScreen, bool isSettling, int settlingGraceLeft);

} // namespace StatusItemPlacementSupport
