#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

namespace platform {
class SystemKeybindings;
}

// Reads the desktop's shortcut table live. Both reads give none when the table cannot be read at
// all, and an empty list when it holds no shortcut with a key.
namespace SymbolicHotKeys {

inline constexpr qint32 scanRangeEnd = 512; // ids 0 ..< 512
inline constexpr quint32 unassignedKeyCode = 0xFFFF;

std::optional<QList<LiveSystemShortcut>> liveEntries(const platform::SystemKeybindings& table);
// The given ids only, ascending; ids outside the scan range are read as given.
std::optional<QList<LiveSystemShortcut>> entries(const platform::SystemKeybindings& table, const QSet<qint32>& ids);

// Whether the shortcut conflicts with one of the desktop's own, the table read now and nothing
// permitted (GlobalShortcut::conflictsWithSystemShortcut over fresh live entries).
bool conflictsWithSystemShortcut(const GlobalShortcut& shortcut, const platform::SystemKeybindings& table);

} // namespace SymbolicHotKeys
