#pragma once

#include "commandbar/CommandBarUsage.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Which row the user picks after typing a given beginning, learned for the life of the process.
// Beginnings are kept only as keyed digests under a key made new at every launch: nothing of what
// was typed is stored or survives the process.
namespace CommandBarQueryHabits {

inline constexpr int storedQueryLimit = 320;
inline constexpr int idsPerQuery = 4;
inline constexpr int longestPrefix = 24;
inline constexpr int boostLimit = 720;

struct Key {
    QString digest;
    int specificity = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

// One query as digests of its beginnings, shortest first.
struct PreparedQuery {
    QList<Key> keys;
    qsizetype keyCount() const { return keys.size(); }
    friend bool operator==(const PreparedQuery&, const PreparedQuery&) = default;
};

// The previous query's keys, so that typing on costs one digest and deleting none.
struct PreparationCache {
    QString normalizedQuery;
    std::optional<QByteArray> key;
    PreparedQuery prepared;
    void reset() { *this = {}; }
};

// Digest to row id to use.
using Store = QHash<QString, CommandBarUsageMap>;
using Digest = std::function<QString(const QByteArray& key, QStringView text)>;

// 32 random bytes made on first use in the process and never shown or stored.
const QByteArray& sessionKey();
// The first 12 bytes of HMAC-SHA256 of the text's UTF-8 bytes, as 24 lower-case hex digits.
QString digest(const QByteArray& key, QStringView text);

PreparedQuery prepare(QStringView query, PreparationCache& cache);
PreparedQuery prepare(QStringView query, const std::optional<QByteArray>& key, PreparationCache& cache,
                      const Digest& digest);
// 0 to 720: the best matching beginning, longer ones and frequent recent picks weighing more.
int boost(const QString& id, const PreparedQuery& query, const Store& store, double now);
Store recording(Store store, const PreparedQuery& query, const QString& resultID, double now);
Store removing(const QString& resultID, Store store);

} // namespace CommandBarQueryHabits

// The learned habits the controller keeps.
struct CommandBarQueryHabitStoreCache {
    CommandBarQueryHabits::Store store;
    void record(const CommandBarQueryHabits::PreparedQuery& query, const QString& resultID, double now);
    void remove(const QString& resultID);
    void forgetAll() { store.clear(); }
};
