#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <variant>

// Global shortcuts of single rows: row key to shortcut, stored under commandBarRowShortcuts as a
// JSON object of storage texts.
namespace CommandBarRowShortcuts {

inline constexpr int limit = 64;

using Map = QMap<QString, GlobalShortcut>;

// Why a shortcut cannot be given to a row.
struct Occupied {
    QString key;
    friend bool operator==(const Occupied&, const Occupied&) = default;
};
struct Invalid {
    friend bool operator==(const Invalid&, const Invalid&) = default;
};
struct Full {
    friend bool operator==(const Full&, const Full&) = default;
};
using AssignmentIssue = std::variant<Occupied, Invalid, Full>;

Map decode(const std::optional<QString>& stored);
std::optional<QString> encode(const Map& shortcuts);
// A shortcut without any modifier cannot be a row's.
bool isUsable(const GlobalShortcut& shortcut);
std::optional<QString> key(const GlobalShortcut& shortcut, const Map& shortcuts);
bool hasRoom(const QString& rowKey, const Map& shortcuts);
std::optional<AssignmentIssue> assignmentIssue(const GlobalShortcut& shortcut, const QString& rowKey,
                                               const Map& shortcuts);
// Nothing removes the row's shortcut; a shortcut belongs to one row at most.
Map setting(const std::optional<GlobalShortcut>& shortcut, const QString& rowKey, Map shortcuts);

// The hot-key slot id of each usable entry, in key order: 200 for the first, 201 for the next, and
// none past the limit (a stored map edited by hand can hold more).
QList<std::pair<QString, quint32>> hotKeySlots(const Map& shortcuts);

// An app row's shortcut pressed before the app rows are loaded: the app is launched once they are,
// when its shortcut is still the same.
class PendingAppLaunch {
public:
    struct Pending {
        QString key;
        GlobalShortcut shortcut;
    };
    void schedule(const QString& rowKey, const Map& shortcuts);
    void cancel() { m_pending.reset(); }
    std::optional<QString> take(const Map& shortcuts, bool isAvailable);
    const std::optional<Pending>& pending() const { return m_pending; }

private:
    std::optional<Pending> m_pending;
};

} // namespace CommandBarRowShortcuts
