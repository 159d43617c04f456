#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace platform {
class UserDefaults;
} // namespace platform

// How often and how recently one row was run.
struct CommandBarUse {
    int count = 0;
    // Seconds since 1970 (UTC).
    double lastUsed = 0;
    friend bool operator==(const CommandBarUse&, const CommandBarUse&) = default;
};

// Row id to its use. A list keeps the order in which ids were first seen, which decides ties.
struct CommandBarUsageMap {
    QStringList ids;
    QHash<QString, CommandBarUse> uses;

    qsizetype size() const { return ids.size(); }
    std::optional<CommandBarUse> value(const QString& id) const;
    friend bool operator==(const CommandBarUsageMap&, const CommandBarUsageMap&) = default;
};

// The learned use of rows, kept under commandBarUsage as JSON: {"<id>": {"count": 3, "lastUsed": 1.7e9}}.
namespace CommandBarUsage {

inline constexpr int storedIDLimit = 200;
inline constexpr int countLimit = 999;

// Anything that is not exactly that shape is an empty map: nothing of it is repaired.
CommandBarUsageMap decode(const std::optional<QString>& stored);
std::optional<QString> encode(const CommandBarUsageMap& usage);
// One more run of `id` now; the least recently used go when more than 200 ids are known.
CommandBarUsageMap recording(CommandBarUsageMap usage, const QString& id, double now);
// How much a row is pushed up: up to 40 runs counted, times 12 within two hours, 8 within two
// days, 5 within two weeks, 2 after that.
int boost(const std::optional<CommandBarUse>& use, double now);
// The weight of recency shared with the query habits.
int recencyMultiplier(double age);
// The most used available ids, then the curated ones, at most `limit`.
QStringList suggestionIDs(const CommandBarUsageMap& usage, const QSet<QString>& available, const QStringList& curated,
                          int limit);
// A category's ids with the used ones first, most used and most recent first.
QStringList categoryIDs(const CommandBarUsageMap& usage, const QStringList& available);

} // namespace CommandBarUsage

// Clearing what the bar learned.
namespace CommandBarLearning {

// Query habits were once stored; they live only in memory now.
void discardLegacyQueryHabits(platform::UserDefaults& defaults);
void forgetAll(platform::UserDefaults& defaults);

} // namespace CommandBarLearning
