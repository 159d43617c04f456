#include "panel/PanelReorderSupport.h"

namespace PanelReorderSupport {

std::optional<Move> singleMove(const QStringList& before, const QStringList& after) {
    if (before.size() != after.size() || before == after)
        return std::nullopt;
    qsizetype first = 0;
    while (before[first] == after[first])
        ++first;
    qsizetype last = before.size() - 1;
    while (before[last] == after[last])
        --last;
    // Down: the first entry of the stretch went to its end.
    if (before[first] == after[last] && before.mid(first + 1, last - first) == after.mid(first, last - first))
        return Move{int(first), int(last)};
    // Up: the last entry of the stretch went to its start.
    if (before[last] == after[first] && before.mid(first, last - first) == after.mid(first + 1, last - first))
        return Move{int(last), int(first)};
    return std::nullopt;
}

} // namespace PanelReorderSupport
