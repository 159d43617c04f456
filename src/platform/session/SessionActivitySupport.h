#pragma once

#include <QtCore/QVariantMap>
#include <optional>

// The rules that read a login session's properties as logind reports them. Every doubt counts as
// the user being in front of an unlocked screen: a feature that stands down while switched out
// must never stand down because a reading failed.
namespace SessionActivitySupport {

// "Active": none, a missing key or a value of another type count as on the console; a Boolean is
// its value; a number counts when it is not zero.
bool isOnConsole(const std::optional<QVariantMap>& session);

// "LockedHint": the same rule with the opposite doubt, so that anything unreadable is unlocked.
bool isScreenLocked(const std::optional<QVariantMap>& session);

} // namespace SessionActivitySupport
