#pragma once

#include "commandbar/CommandBarEntry.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A query split at its trailing number: "volume 50" is "volume" and 50.
struct CommandBarNumberSplit {
    QString text;
    std::optional<qint64> number;
    friend bool operator==(const CommandBarNumberSplit&, const CommandBarNumberSplit&) = default;
};

// Whether a row matches what was typed and how well, the order of the matching rows and the
// characters of a title to highlight. Pure functions; every count is in user-perceived characters.
namespace CommandBarSearch {

// Word scores and whole-query bonuses; the sum orders rows of equal priority and tier.
inline constexpr int exactWordScore = 140;
inline constexpr int prefixWordScore = 80;
inline constexpr int containedWordScore = 44;
inline constexpr int subsequenceWordScore = 24;
inline constexpr int typoWordScore = 16;
inline constexpr int titleEqualsBonus = 1200;
inline constexpr int titleBeginsBonus = 900;
inline constexpr int titleContainsBonus = 700;
inline constexpr int keywordsContainBonus = 350;

// The one folding of titles, keywords and queries.
QString normalized(QStringView text);
// The text after a leading ":" (trimmed, possibly empty), or nothing when the query has none.
std::optional<QString> emojiQuery(QStringView query);

// Nothing when the row does not match. The texts are folded already.
std::optional<int> scoreNormalized(const QString& normalizedTitle, const QString& normalizedKeywords,
                                   const QString& normalizedQuery);
// The same on texts as typed and shown.
std::optional<int> score(QStringView title, QStringView keywords, QStringView query);
bool matches(QStringView title, QStringView keywords, QStringView query);

// The candidates' indexes of the matching rows, best first: priority, then how the title meets the
// query (equal, begins, contains, keywords contain, anything else), then score plus boost, then the
// order given.
QList<int> rankedIndexes(const QList<CommandBarCandidate>& candidates, QStringView query);

// Whether the query names the verb of `titleTemplate` (its "%@" stands for the object).
bool matchesVerb(QStringView query, QStringView titleTemplate);
// The character offsets of `title` to highlight for `query`; word starts are preferred.
QSet<int> highlightOffsets(QStringView title, QStringView query);
// The positions of the first occurrence of each distinct text, ascending.
QList<int> firstOccurrences(const QStringList& texts);
// The extra words an application row is found by: its other names, its name on disk when that
// differs from the title, and the pinyin of a Chinese title.
QString applicationKeywords(QStringView title, const QString& diskName, const QStringList& alternateNames);
// "weixin wx" for a title read wei xin; empty for a title without Han characters.
QString pinyinKeywords(QStringView title);

// Splits a whole number off the end of the query ("50" or "50%"); signs and digits of other
// scripts are not numbers here.
CommandBarNumberSplit splitTrailingNumber(QStringView query);
// A number typed in the argument prompt (at most four characters, "%" allowed), clamped into `range`.
std::optional<qint64> argumentValue(QStringView typed, CommandBarEntry::NumericRange range);

// Spaces and tabs trimmed from both ends (line breaks kept).
QStringView trimmedSpacesAndTabs(QStringView text);

} // namespace CommandBarSearch
