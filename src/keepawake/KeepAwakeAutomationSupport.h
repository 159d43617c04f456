#pragma once

#include "keepawake/KeepAwakeAutomationCondition.h"
#include "platform/session/PowerManagement.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <optional>

// The pure decisions of keep awake's automation, end times, lid sleep and pointer nudge.
namespace KeepAwakeAutomationSupport {

enum class Action { none, activate, deactivate };

// True when at least one online display is not built in; false for no displays.
bool hasExternalDisplay(const QList<bool>& builtInFlags);

// False for an empty selection; otherwise whether any running identity equals a selected one
// exactly (case-sensitive).
bool selectedAppsAreRunning(const QStringList& selectedBundleIDs, const QStringList& runningBundleIDs);

// The conditions that are both enabled and met.
KeepAwakeAutomationConditions matchingConditions(bool externalDisplayEnabled, bool externalDisplayConnected,
                                                  bool powerEnabled, bool connectedToPower, bool runningAppsEnabled,
                                                  bool selectedAppsRunning);

// The enabled conditions; the running-apps one counts only with applications chosen.
KeepAwakeAutomationConditions enabledConditions(bool externalDisplayEnabled, bool powerEnabled, bool runningAppsEnabled,
                                                 bool hasSelectedApps);

// Nothing matching is never satisfied; with `requireAll` every enabled condition must match.
bool conditionsSatisfied(const KeepAwakeAutomationConditions& matching, const KeepAwakeAutomationConditions& enabled,
                         bool requireAll);

// Automation starts a session only when none runs, never replaces a manual one, and ends only
// the sessions it started.
Action action(bool featureAvailable, const KeepAwakeAutomationConditions& matching,
              const KeepAwakeAutomationConditions& enabled, bool requireAll, bool sessionActive,
              bool automaticSessionActive);

// The next moment after `now` whose local hour and minute are those of `picked`, with 0 seconds:
// later today when that time of day is still ahead, else the same time tomorrow (a time within
// the current minute counts as passed). A time that a daylight-saving change skips resolves to
// the first moment after the gap; one that it repeats to its first occurrence.
QDateTime resolvedUntilDate(const QDateTime& picked, const QDateTime& now);

// Whether no power assertion keeps a closed machine awake. Assertions are dictionaries with
// "AssertType" (text), "AppliesOnLidClose" and "ProcessingHotPlug" (Booleans) and "AssertLevel"
// (integer; 0 off). Only those of the types "UserIsActive", "DisplayWake" and
// "PreventSystemSleep" (or of no readable type) that apply on lid close or while processing a
// hot plug count, and each of those must be off. Unknown answers (nones) allow nothing.
bool lidSleepIsAllowed(std::optional<bool> systemAllowsSleep, const std::optional<QList<QVariantMap>>& assertions);

// The desktop's inhibitor locks as the assertions above: a lock that blocks sleep or the lid
// switch applies on lid close and is on; a lock that only delays, or holds back anything else,
// is of no type that counts.
std::optional<QList<QVariantMap>> assertionsFrom(const std::optional<QList<platform::PowerManagement::Inhibitor>>& inhibitors);

// Where the pointer nudge moves the pointer: the display holding `location` (edges included),
// inset by 2 on every side, the location clamped into it, then one point right, left, down or up,
// the first that stays inside. None when no display holds the location or there is no room.
std::optional<QPointF> jiggleTarget(QPointF location, const QList<QRectF>& displayBounds);

// Whether the pointer still lies within 2 points of `target` on both axes.
bool isNearJiggleTarget(QPointF location, QPointF target);

} // namespace KeepAwakeAutomationSupport
