#pragma once

#include "core/system/GlobalShortcut.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

namespace platform {
class SystemKeybindings;
}

// One of the desktop's own shortcuts as it is set now.
struct LiveSystemShortcut {
    qint32 id = 0;
    GlobalShortcut shortcut{0, {}};
    bool enabled = false;
    bool requiresFunctionKey = false; // the value carries the fn flag (0x800000)

    LiveSystemShortcut() = default;
    LiveSystemShortcut(qint32 id, GlobalShortcut shortcut, bool enabled, bool requiresFunctionKey)
        : id(id), shortcut(shortcut), enabled(enabled), requiresFunctionKey(requiresFunctionKey) {}
    // From a key code and raw event flags.
    LiveSystemShortcut(qint32 id, qint64 keyCode, quint64 flags, bool enabled);

    bool operator==(const LiveSystemShortcut&) const = default;
};

// Reads the desktop's shortcut table live. Both reads give none when the table cannot be read at
// all, and an empty list when it holds no shortcut with a key.
namespace SymbolicHotKeys {

inline constexpr qint32 scanRangeEnd = 512; // ids 0 ..< 512
inline constexpr quint32 unassignedKeyCode = 0xFFFF;

std::optional<QList<LiveSystemShortcut>> liveEntries(const platform::SystemKeybindings& table);
// The given ids only, ascending; ids outside the scan range are read as given.
std::optional<QList<LiveSystemShortcut>> entries(const platform::SystemKeybindings& table, const QSet<qint32>& ids);

} // namespace SymbolicHotKeys
