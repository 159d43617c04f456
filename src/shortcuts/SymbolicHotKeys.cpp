#include "shortcuts/SymbolicHotKeys.h"

#include "platform/desktop/SystemKeybindings.h"

#include <algorithm>

namespace {
// The flags that matter for a shortcut: shift, control, option, command and fn.
constexpr quint64 kKeptFlags = 0x20000 | 0x40000 | 0x80000 | 0x100000 | GlobalShortcut::functionKeyFlag;

std::optional<LiveSystemShortcut> readOne(const platform::SystemKeybindings& table, qint32 id) {
    const auto value = table.value(id);
    if (!value || value->keyCode == SymbolicHotKeys::unassignedKeyCode)
        return std::nullopt;
    return LiveSystemShortcut(id, static_cast<qint64>(value->keyCode), value->flags & kKeptFlags, table.isEnabled(id));
}
} // namespace

namespace SymbolicHotKeys {

std::optional<QList<LiveSystemShortcut>> liveEntries(const platform::SystemKeybindings& table) {
    if (!table.canRead())
        return std::nullopt;
    QList<LiveSystemShortcut> result;
    for (qint32 id = 0; id < scanRangeEnd; ++id) {
        if (auto entry = readOne(table, id))
            result.append(*entry);
    }
    return result;
}

std::optional<QList<LiveSystemShortcut>> entries(const platform::SystemKeybindings& table, const QSet<qint32>& ids) {
    if (!table.canRead())
        return std::nullopt;
    QList<qint32> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QList<LiveSystemShortcut> result;
    for (qint32 id : sorted) {
        if (auto entry = readOne(table, id))
            result.append(*entry);
    }
    return result;
}

bool conflictsWithSystemShortcut(const GlobalShortcut& shortcut, const platform::SystemKeybindings& table) {
    return GlobalShortcut::conflictsWithSystemShortcut(shortcut, liveEntries(table), &GlobalShortcut::systemSymbolicHotKeys, {});
}

} // namespace SymbolicHotKeys
