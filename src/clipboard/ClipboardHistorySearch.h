#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

struct ClipboardHistorySearchCandidate {
    qsizetype index = 0;
    QString text;
    bool isPinned = false;
};

// The one ranked search of every clipboard list: case, accents and width make no difference,
// every word of the query must occur, and whole, leading and whole-word matches rank first.
namespace ClipboardHistorySearch {

// Folded, lower-cased, line feeds and tabs as spaces, trimmed.
QString normalForm(const QString& text);
// The normal form of a candidate's text; the history passes one that remembers its answers.
using Normalizer = std::function<QString(const ClipboardHistorySearchCandidate&)>;

QList<qsizetype> rankedIndexes(const QList<ClipboardHistorySearchCandidate>& candidates, const QString& query,
                               const Normalizer& normalize = {});
bool matches(const QString& text, const QString& query);
// The points of one text that holds every word (exposed for the ranking's table).
int score(const QString& normalText, const QString& normalQuery, const QStringList& tokens, bool isPinned);

} // namespace ClipboardHistorySearch
