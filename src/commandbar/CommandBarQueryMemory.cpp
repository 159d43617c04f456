#include "commandbar/CommandBarQueryMemory.h"

#include "commandbar/CommandBarSearch.h"
#include "core/text/SearchFolding.h"

#include <algorithm>

QStringList CommandBarQueryMemory::prefixes(QStringView query) {
    const QString folded = SearchFolding::normalized(query);
    const QList<qsizetype> starts = SearchFolding::clusterStarts(folded);
    const qsizetype count = starts.isEmpty() ? folded.size() : starts.size() - 1;
    QStringList keys;
    for (qsizetype n = 1; n <= std::min<qsizetype>(count, longestPrefix); ++n) {
        const QString key =
            CommandBarSearch::trimmedSpacesAndTabs(QStringView(folded).left(starts.isEmpty() ? n : starts[n]))
                .toString();
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void CommandBarQueryMemory::record(QStringView query, const QString& id, qint64 step) {
    for (const QString& key : prefixes(query)) {
        QHash<QString, Pick>& picks = m_picks[key];
        Pick& pick = picks[id];
        pick = {std::min(pick.count + 1, countLimit), step};
        while (picks.size() > idsPerQuery) {
            // The fewest picks go first, the least recent among equals.
            const auto weakest = std::min_element(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
                return a.count != b.count ? a.count < b.count : a.step < b.step;
            });
            picks.erase(weakest);
        }
    }
    while (m_picks.size() > queryLimit) {
        const auto latest = [](const QHash<QString, Pick>& picks) {
            qint64 step = std::numeric_limits<qint64>::min();
            for (const Pick& p : picks)
                step = std::max(step, p.step);
            return step;
        };
        const auto oldest = std::min_element(m_picks.begin(), m_picks.end(),
                                             [&](const auto& a, const auto& b) { return latest(a) < latest(b); });
        m_picks.erase(oldest);
    }
}

int CommandBarQueryMemory::boost(QStringView query, const QString& id) const {
    return boostNormalized(SearchFolding::normalized(query), id);
}

int CommandBarQueryMemory::boostNormalized(const QString& normalizedQuery, const QString& id) const {
    if (normalizedQuery.isEmpty() || m_picks.isEmpty())
        return 0;
    const auto picks = m_picks.constFind(normalizedQuery);
    if (picks == m_picks.constEnd())
        return 0;
    const auto pick = picks->constFind(id);
    return pick == picks->constEnd() ? 0 : std::min(pick->count, maximumBoost);
}

void CommandBarQueryMemory::forget(const QString& id) {
    for (auto it = m_picks.begin(); it != m_picks.end();) {
        it->remove(id);
        if (it->isEmpty())
            it = m_picks.erase(it);
        else
            ++it;
    }
}
