#include "shortcuts/SystemShortcutTakeoverSupport.h"

#include <algorithm>
#include <limits>

namespace SystemShortcutTakeoverSupport {

namespace {
QList<qint32> ascending(const QSet<qint32>& ids) {
    QList<qint32> list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    return list;
}
} // namespace

SystemShortcutTransition transition(const QSet<qint32>& owned, const QSet<qint32>& desired,
                                    const QSet<qint32>& currentlyEnabled) {
    return {QSet<qint32>(currentlyEnabled).intersect(desired), QSet<qint32>(owned).subtract(desired)};
}

SystemShortcutTransition recoveryTransition(const QSet<qint32>& owned, const QSet<qint32>& keeping) {
    return {{}, QSet<qint32>(owned).subtract(keeping)};
}

QSet<qint32> apply(const SystemShortcutTransition& transition, QSet<qint32> owned,
                   const std::function<bool(qint32, bool)>& setEnabled,
                   const std::function<bool(const QSet<qint32>&)>& persist) {
    for (qint32 id : ascending(transition.suppress)) {
        if (owned.contains(id)) {
            setEnabled(id, false);
            continue;
        }
        owned.insert(id);
        // Never switched off unless the record of it is on disk.
        if (!persist(owned) || !setEnabled(id, false)) {
            owned.remove(id);
            persist(owned);
        }
    }
    for (qint32 id : ascending(transition.restore)) {
        if (setEnabled(id, true)) {
            owned.remove(id);
            persist(owned);
        }
    }
    return owned;
}

QSet<qint32> ids(const GlobalShortcut& shortcut, const QList<LiveSystemShortcut>& entries) {
    QSet<qint32> result;
    for (const LiveSystemShortcut& entry : entries) {
        if (entry.shortcut == shortcut)
            result.insert(entry.id);
    }
    return result;
}

QSet<qint32> unionOf(const QMap<QString, QSet<qint32>>& wanted) {
    QSet<qint32> result;
    for (const QSet<qint32>& ids : wanted)
        result.unite(ids);
    return result;
}

QSet<qint32> migratedMarker(const std::optional<QVariantList>& old, const std::optional<QVariantList>& current) {
    QSet<qint32> result;
    for (const auto* list : {&old, &current}) {
        if (!*list)
            continue;
        const bool integers = std::all_of((*list)->begin(), (*list)->end(), [](const QVariant& v) {
            return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        });
        if (!integers)
            continue;
        for (const QVariant& v : **list) {
            const qint64 value = v.toLongLong();
            if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
                result.insert(static_cast<qint32>(value));
        }
    }
    return result;
}

bool conflictsWithMacOS(const GlobalShortcut& shortcut, const std::optional<QList<LiveSystemShortcut>>& liveEntries,
                        const GlobalShortcut::SymbolicHotKeysSupplier& symbolicHotKeys, const QSet<qint32>& held,
                        std::optional<GlobalShortcutRole> role) {
    const QSet<qint32> permitted = role ? role->permittedSystemShortcutIDs() : QSet<qint32>();
    if (GlobalShortcut::conflictsWithSystemShortcut(shortcut, liveEntries, symbolicHotKeys, permitted))
        return true;
    if (!liveEntries)
        return false;
    // Ours are off, so the plain test no longer sees them.
    return ids(shortcut, *liveEntries).subtract(permitted).intersects(held);
}

RecorderTakeOverDecision recorderDecision(const GlobalShortcut& shortcut, bool conflictsWithMacOS, bool takenOver,
                                          const std::optional<GlobalShortcut>& current) {
    if (!conflictsWithMacOS)
        return RecorderTakeOverDecision::save(true);
    if (takenOver && current && *current == shortcut)
        return RecorderTakeOverDecision::save(false);
    return RecorderTakeOverDecision::offer();
}

} // namespace SystemShortcutTakeoverSupport
