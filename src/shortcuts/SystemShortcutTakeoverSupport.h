#pragma once

#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/GlobalShortcutRole.h"
#include "shortcuts/SymbolicHotKeys.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QVariantList>
#include <functional>
#include <optional>

// Desktop shortcuts to switch off now, and owned ones to switch on again.
struct SystemShortcutTransition {
    QSet<qint32> suppress;
    QSet<qint32> restore;
    friend bool operator==(const SystemShortcutTransition&, const SystemShortcutTransition&) = default;
};

// What a shortcut editor does with a newly recorded shortcut: store it (and with clearTakeOver
// withdraw its key's take-over), or first offer to take the equal desktop shortcut over.
struct RecorderTakeOverDecision {
    enum class Kind { save, offer };
    Kind kind = Kind::save;
    bool clearTakeOver = false;

    static RecorderTakeOverDecision save(bool clearTakeOver) { return {Kind::save, clearTakeOver}; }
    static RecorderTakeOverDecision offer() { return {Kind::offer, false}; }
    friend bool operator==(const RecorderTakeOverDecision&, const RecorderTakeOverDecision&) = default;
};

// The pure rules of the take-over of desktop shortcuts.
namespace SystemShortcutTakeoverSupport {

// suppress = wanted ids that are on now; restore = owned ids no longer wanted.
SystemShortcutTransition transition(const QSet<qint32>& owned, const QSet<qint32>& desired,
                                    const QSet<qint32>& currentlyEnabled);
// At launch: everything owned goes back on except the kept ids.
SystemShortcutTransition recoveryTransition(const QSet<qint32>& owned, const QSet<qint32>& keeping);

// Carries a transition out and returns the new owned set. An id is written to disk (persist)
// before it is switched off, and a switch-off that fails, or whose record could not be written,
// leaves it unowned; an id already owned is switched off again and stays owned whatever happens.
// Then every restored id that switches on is dropped from the set and the set written again; one
// that does not stays owned for the next try. Ids go in ascending order, suppressions first.
QSet<qint32> apply(const SystemShortcutTransition& transition, QSet<qint32> owned,
                   const std::function<bool(qint32 id, bool on)>& setEnabled,
                   const std::function<bool(const QSet<qint32>& owned)>& persist);

// The ids of every entry, on or off, with exactly this key and these modifiers.
QSet<qint32> ids(const GlobalShortcut& shortcut, const QList<LiveSystemShortcut>& entries);
QSet<qint32> unionOf(const QMap<QString, QSet<qint32>>& wanted);
// The older list first, then the current one; values outside 32 bits are dropped, and a list
// holding anything but integers counts as missing.
QSet<qint32> migratedMarker(const std::optional<QVariantList>& old, const std::optional<QVariantList>& current);

// The plain conflict test, and besides it an equal desktop shortcut that the application itself
// holds switched off (`held`), unless the role may replace it.
bool conflictsWithMacOS(const GlobalShortcut& shortcut, const std::optional<QList<LiveSystemShortcut>>& liveEntries,
                        const GlobalShortcut::SymbolicHotKeysSupplier& symbolicHotKeys, const QSet<qint32>& held,
                        std::optional<GlobalShortcutRole> role);

RecorderTakeOverDecision recorderDecision(const GlobalShortcut& shortcut, bool conflictsWithMacOS, bool takenOver,
                                          const std::optional<GlobalShortcut>& current);

} // namespace SystemShortcutTakeoverSupport
