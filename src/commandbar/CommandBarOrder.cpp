#include "commandbar/CommandBarOrder.h"

#include "commandbar/CommandBarPreferences.h"
#include "commandbar/CommandBarSearch.h"

namespace CommandBarCompletion {

QString completedQuery(QStringView current, const QString& title, const std::optional<QString>& matchTitle) {
    const QString name = matchTitle.value_or(title);
    return CommandBarSearch::emojiQuery(current) ? u':' + name : name;
}

QString queryForLearning(const QString& current, const std::optional<QString>& beforeCompletion) {
    return beforeCompletion.value_or(current);
}

std::optional<QString> retainedOriginal(const std::optional<QString>& beforeCompletion,
                                        const std::optional<QString>& completedValue, const QString& newQuery) {
    if (completedValue && *completedValue == newQuery)
        return beforeCompletion;
    return std::nullopt;
}

} // namespace CommandBarCompletion

namespace CommandBarOrder {

namespace {

int aliasValue(const CommandBarEntry& row, const CommandBarRankingContext& context) {
    const auto alias = context.aliases.constFind(row.stableKey);
    if (alias == context.aliases.constEnd())
        return 0;
    const std::optional<CommandBarPreferences::AliasHit> hit =
        CommandBarPreferences::aliasHitNormalized(*alias, context.normalizedQuery);
    return hit ? static_cast<int>(*hit) : 0;
}

int habitBoost(const CommandBarEntry& row, const CommandBarRankingContext& context) {
    if (!row.countsUsage || context.habits.isEmpty())
        return 0;
    return CommandBarQueryHabits::boost(row.id, context.habitQuery, context.habits, context.now);
}

} // namespace

CommandBarWeights weights(const CommandBarEntry& row, const CommandBarRankingContext& context) {
    const int alias = aliasValue(row, context);
    CommandBarWeights w;
    w.priority = std::max(alias, habitBoost(row, context));
    if (row.countsUsage) {
        w.boost += CommandBarUsage::boost(context.usage.value(row.id), context.now);
        w.boost += context.memory.boostNormalized(context.normalizedQuery, row.id);
    }
    if (row.isActive)
        w.boost += activeBoost;
    w.boost += alias;
    w.boost += CommandBarPreferences::rankBias(CommandBarPreferences::source(row.id));
    if (context.pins.contains(row.stableKey))
        w.boost += CommandBarPreferences::pinTieBreak;
    return w;
}

CommandBarWeights categoryWeights(const CommandBarEntry& row, const CommandBarRankingContext& context) {
    return {habitBoost(row, context), 0};
}

} // namespace CommandBarOrder

CommandBarCandidate CommandBarIndex::folded(const CommandBarEntry& row, const QMap<QString, QString>& aliases) {
    QString keywords = CommandBarSearch::normalized(row.keywords);
    const auto alias = aliases.constFind(row.stableKey);
    if (alias != aliases.constEnd())
        keywords += u' ' + CommandBarSearch::normalized(*alias);
    return CommandBarCandidate::prefolded(0, CommandBarSearch::normalized(row.matchTitle.value_or(row.title)),
                                          std::move(keywords), 0, 0);
}

void CommandBarIndex::update(const QList<CommandBarEntry>& rows, const QMap<QString, QString>& aliases) {
    for (const CommandBarEntry& row : rows) {
        if (!m_folded.contains(row.id))
            m_folded.insert(row.id, folded(row, aliases));
    }
}

CommandBarCandidate CommandBarIndex::candidate(const CommandBarEntry& row, int index, CommandBarWeights weights) const {
    const auto cached = m_folded.constFind(row.id);
    CommandBarCandidate c = cached != m_folded.constEnd() ? *cached : folded(row, {});
    c.index = index;
    c.priority = weights.priority;
    c.boost = weights.boost;
    return c;
}

QList<int> CommandBarIndex::ranked(const QList<CommandBarEntry>& rows, QStringView query,
                                   const CommandBarRankingContext& context) const {
    return rankedWith(rows, query, context, &CommandBarOrder::weights);
}

QList<int> CommandBarIndex::rankedInCategory(const QList<CommandBarEntry>& rows, QStringView query,
                                             const CommandBarRankingContext& context) const {
    return rankedWith(rows, query, context, &CommandBarOrder::categoryWeights).mid(0, CommandBarOrder::categoryResultLimit);
}

QList<int> CommandBarIndex::rankedWith(const QList<CommandBarEntry>& rows, QStringView query,
                                       const CommandBarRankingContext& context, Weigh weigh) const {
    QList<CommandBarCandidate> candidates;
    candidates.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        candidates.append(candidate(rows[i], static_cast<int>(i), weigh(rows[i], context)));
    return CommandBarSearch::rankedIndexes(candidates, query);
}
