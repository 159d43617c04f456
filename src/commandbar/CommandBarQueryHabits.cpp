#include "commandbar/CommandBarQueryHabits.h"

#include "core/text/SearchFolding.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace CommandBarQueryHabits {

namespace {

constexpr qsizetype keyLength = 32;
constexpr int digestBytes = 12;
constexpr int perSpecificity = 6;
constexpr int perPick = 5;

// The folded query cut to its first 24 characters, with where each character ends.
struct CutQuery {
    QString text;
    QList<qsizetype> ends;
};

CutQuery cutQuery(QStringView query) {
    const QString folded = SearchFolding::normalized(query);
    const QList<qsizetype> starts = SearchFolding::clusterStarts(folded);
    const qsizetype count = starts.isEmpty() ? folded.size() : starts.size() - 1;
    const qsizetype n = std::min<qsizetype>(count, longestPrefix);
    CutQuery cut;
    for (qsizetype i = 1; i <= n; ++i)
        cut.ends.append(starts.isEmpty() ? i : starts[i]);
    cut.text = folded.left(cut.ends.isEmpty() ? 0 : cut.ends.constLast());
    return cut;
}

QList<Key> keysFrom(const CutQuery& q, qsizetype from, const QByteArray& key, const Digest& digest) {
    QList<Key> keys;
    for (qsizetype i = from; i < q.ends.size(); ++i)
        keys.append({digest(key, QStringView(q.text).left(q.ends[i])), static_cast<int>(i + 1)});
    return keys;
}

double latestUse(const CommandBarUsageMap& picks) {
    double latest = 0;
    for (const CommandBarUse& use : picks.uses)
        latest = std::max(latest, use.lastUsed);
    return latest;
}

} // namespace

const QByteArray& sessionKey() {
    static const QByteArray key = [] {
        QByteArray bytes(keyLength, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), keyLength / 4);
        return bytes;
    }();
    return key;
}

QString digest(const QByteArray& key, QStringView text) {
    const QByteArray code =
        QMessageAuthenticationCode::hash(text.toUtf8(), key, QCryptographicHash::Sha256).left(digestBytes);
    return QString::fromLatin1(code.toHex());
}

PreparedQuery prepare(QStringView query, PreparationCache& cache) {
    return prepare(query, sessionKey(), cache, &digest);
}

PreparedQuery prepare(QStringView query, const std::optional<QByteArray>& key, PreparationCache& cache,
                      const Digest& digest) {
    const CutQuery q = cutQuery(query);
    if (!key || key->size() != keyLength) {
        cache = {q.text, std::nullopt, {}};
        return {};
    }
    if (cache.key == key) {
        if (q.text == cache.normalizedQuery)
            return cache.prepared;
        const qsizetype cachedLength = SearchFolding::clusterCount(cache.normalizedQuery);
        if (q.text.startsWith(cache.normalizedQuery)) {
            cache.prepared.keys.append(keysFrom(q, cachedLength, *key, digest));
            cache.normalizedQuery = q.text;
            return cache.prepared;
        }
        if (cache.normalizedQuery.startsWith(q.text)) {
            const qsizetype n = q.ends.size();
            QList<Key>& keys = cache.prepared.keys;
            keys.erase(std::remove_if(keys.begin(), keys.end(), [n](const Key& k) { return k.specificity > n; }),
                       keys.end());
            cache.normalizedQuery = q.text;
            return cache.prepared;
        }
    }
    cache = {q.text, key, {keysFrom(q, 0, *key, digest)}};
    return cache.prepared;
}

int boost(const QString& id, const PreparedQuery& query, const Store& store, double now) {
    int best = 0;
    for (const Key& k : query.keys) {
        const auto picks = store.constFind(k.digest);
        if (picks == store.constEnd())
            continue;
        const std::optional<CommandBarUse> use = picks->value(id);
        if (!use)
            continue;
        const int g = use->count <= 0 ? 0
                                      : perPick * std::min(use->count, 40) *
                                            CommandBarUsage::recencyMultiplier(now - use->lastUsed);
        best = std::min(std::max(best, g + perSpecificity * k.specificity), boostLimit);
    }
    return best;
}

Store recording(Store store, const PreparedQuery& query, const QString& resultID, double now) {
    for (const Key& k : query.keys) {
        CommandBarUsageMap picks = store.value(k.digest);
        const std::optional<CommandBarUse> old = picks.value(resultID);
        if (!old)
            picks.ids.append(resultID);
        picks.uses.insert(resultID, {std::min(old ? old->count + 1 : 1, CommandBarUsage::countLimit), now});
        if (picks.ids.size() > idsPerQuery) {
            QStringList byAge = picks.ids;
            std::stable_sort(byAge.begin(), byAge.end(), [&](const QString& a, const QString& b) {
                return picks.uses.value(a).lastUsed < picks.uses.value(b).lastUsed;
            });
            for (qsizetype i = 0; i < byAge.size() - idsPerQuery; ++i) {
                picks.uses.remove(byAge[i]);
                picks.ids.removeOne(byAge[i]);
            }
        }
        store.insert(k.digest, picks);
    }
    if (store.size() > storedQueryLimit) {
        QStringList digests = store.keys();
        std::stable_sort(digests.begin(), digests.end(), [&](const QString& a, const QString& b) {
            return latestUse(store.value(a)) < latestUse(store.value(b));
        });
        const qsizetype excess = store.size() - storedQueryLimit;
        for (qsizetype i = 0; i < excess; ++i)
            store.remove(digests[i]);
    }
    return store;
}

Store removing(const QString& resultID, Store store) {
    for (auto it = store.begin(); it != store.end();) {
        it->uses.remove(resultID);
        it->ids.removeOne(resultID);
        if (it->ids.isEmpty())
            it = store.erase(it);
        else
            ++it;
    }
    return store;
}

} // namespace CommandBarQueryHabits

void CommandBarQueryHabitStoreCache::record(const CommandBarQueryHabits::PreparedQuery& query,
                                            const QString& resultID, double now) {
    store = CommandBarQueryHabits::recording(std::move(store), query, resultID, now);
}

void CommandBarQueryHabitStoreCache::remove(const QString& resultID) {
    store = CommandBarQueryHabits::removing(resultID, std::move(store));
}
