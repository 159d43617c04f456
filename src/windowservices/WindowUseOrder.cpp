#include "windowservices/WindowUseOrder.h"

#include <QtCore/QHash>
#include <algorithm>
#include <limits>
#include <numeric>

namespace WindowUseOrder {

namespace {

constexpr qint64 unranked = std::numeric_limits<qint64>::max();

template <typename T> QHash<T, qint64> rankMap(const QList<T>& list) {
    QHash<T, qint64> ranks;
    ranks.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!ranks.contains(list[i])) // a later duplicate keeps the first rank
            ranks.insert(list[i], i);
    }
    return ranks;
}

template <typename T> qint64 rankOf(const QHash<T, qint64>& ranks, T value) {
    const auto it = ranks.constFind(value);
    return it == ranks.constEnd() ? unranked : *it;
}

template <typename T> QList<T> frontPromoted(T value, QList<T> history) {
    history.removeAll(value);
    history.prepend(value);
    return history;
}

template <typename T> QList<T> truncated(QList<T> list, int limit) {
    if (list.size() > limit)
        list.resize(std::max(limit, 0));
    return list;
}

template <typename T>
QList<T> reconciledList(const QList<T>& history, const QSet<T>& present, const QList<T>& frontToBack, int limit) {
    QList<T> result;
    QSet<T> seen;
    for (const T& value : history) {
        if (present.contains(value) && !seen.contains(value)) {
            result.append(value);
            seen.insert(value);
        }
    }
    for (const T& value : frontToBack) {
        if (present.contains(value) && !seen.contains(value)) {
            result.append(value);
            seen.insert(value);
        }
    }
    return truncated(std::move(result), limit);
}

} // namespace

QList<qsizetype> order(const QList<Entry>& entries, const QList<platform::WindowID>& windowHistory,
                       const QList<qint32>& appHistory, const QList<platform::WindowID>& frontToBack) {
    const QHash<platform::WindowID, qint64> windowRanks = rankMap(windowHistory);
    const QHash<qint32, qint64> appRanks = rankMap(appHistory);
    const QHash<platform::WindowID, qint64> screenRanks = rankMap(frontToBack);

    // Group A (a used window) sorts by its window rank; group B by app rank, then screen rank.
    struct Key {
        int group;
        qint64 first;
        qint64 second;
    };
    QList<Key> keys;
    keys.reserve(entries.size());
    for (const Entry& entry : entries) {
        const qint64 windowRank = entry.windowID ? rankOf(windowRanks, *entry.windowID) : unranked;
        if (windowRank != unranked)
            keys.append({0, windowRank, 0});
        else
            keys.append({1, rankOf(appRanks, entry.pid), entry.windowID ? rankOf(screenRanks, *entry.windowID) : unranked});
    }
    QList<qsizetype> positions(entries.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.group != y.group)
            return x.group < y.group;
        if (x.first != y.first)
            return x.first < y.first;
        return x.second < y.second;
    });
    return positions;
}

QList<Entry> ordered(const QList<Entry>& entries, const QList<platform::WindowID>& windowHistory,
                     const QList<qint32>& appHistory, const QList<platform::WindowID>& frontToBack) {
    QList<Entry> result;
    result.reserve(entries.size());
    for (qsizetype i : order(entries, windowHistory, appHistory, frontToBack))
        result.append(entries[i]);
    return result;
}

QList<platform::WindowID> promoting(platform::WindowID window, std::optional<platform::WindowID> previous,
                                    QList<platform::WindowID> history, int limit) {
    history = frontPromoted(window, std::move(history));
    if (previous && *previous != window) {
        history.removeAll(*previous);
        history.insert(1, *previous);
    }
    return truncated(std::move(history), limit);
}

QList<platform::WindowID> promoting(std::optional<platform::WindowID> target, std::optional<platform::WindowID> previous,
                                    QList<platform::WindowID> history, int limit) {
    if (target)
        return promoting(*target, previous, std::move(history), limit);
    if (!previous)
        return history;
    return truncated(frontPromoted(*previous, std::move(history)), limit);
}

QList<qint32> promoting(qint32 pid, QList<qint32> history, int limit) {
    return truncated(frontPromoted(pid, std::move(history)), limit);
}

QList<platform::WindowID> reconciled(const QList<platform::WindowID>& history, const QSet<platform::WindowID>& existing,
                                     const QList<platform::WindowID>& frontToBack, int limit) {
    return reconciledList(history, existing, frontToBack, limit);
}

QList<qint32> reconciled(const QList<qint32>& history, const QSet<qint32>& running, const QList<qint32>& frontToBack,
                         int limit) {
    return reconciledList(history, running, frontToBack, limit);
}

} // namespace WindowUseOrder
