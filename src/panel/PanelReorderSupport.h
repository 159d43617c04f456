#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <optional>

// How a dragged row moves through an ordered list. Pure.
namespace PanelReorderSupport {

// The list after `dragged` passed over the row of `target`: the dragged entry takes the target's
// place (moved to offset target + 1 when it comes from above, to the target's offset when it comes
// from below). Nothing when they are the same or either is not in the list.
template <class T>
std::optional<QList<T>> moved(const QList<T>& order, const T& dragged, const T& target) {
    if (dragged == target)
        return std::nullopt;
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (from < 0 || to < 0)
        return std::nullopt;
    QList<T> result = order;
    result.move(from, to);
    return result;
}

// One row moving from `from` to `to` (indexes in the list before the move), as a list model
// announces it.
struct Move {
    int from = 0;
    int to = 0;
    friend bool operator==(const Move&, const Move&) = default;
};
// The single move that turns `before` into `after`, or nothing when they differ otherwise (or not
// at all).
std::optional<Move> singleMove(const QStringList& before, const QStringList& after);

} // namespace PanelReorderSupport
