#include "clipboard/ClipboardHistorySearch.h"

#include "clipboard/ClipboardTextSupport.h"
#include "core/text/SearchFolding.h"

#include <algorithm>

namespace ClipboardHistorySearch {

namespace {

QStringList wordsOf(const QString& normal) {
    return ClipboardText::piecesBetween(normal, [](QChar ch) { return ch.isSpace() || ch.unicode() == 0x85; });
}

bool holdsEvery(const QString& normalText, const QStringList& tokens) {
    return std::all_of(tokens.cbegin(), tokens.cend(), [&](const QString& token) { return normalText.contains(token); });
}

} // namespace

QString normalForm(const QString& text) {
    QString folded = SearchFolding::folded(text).toLower();
    folded.replace(QChar(0x0A), QChar(0x20)).replace(QChar(0x09), QChar(0x20));
    return ClipboardText::trimmedBlank(folded);
}

int score(const QString& t, const QString& q, const QStringList& tokens, bool isPinned) {
    int points = isPinned ? 30 : 0;
    if (t == q)
        points += 1200;
    if (t.startsWith(q))
        points += 900;
    if (t.contains(q))
        points += 700;
    const QStringList words = wordsOf(t);
    for (const QString& token : tokens) {
        if (words.contains(token))
            points += 140;
        else if (std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return w.startsWith(token); }))
            points += 80;
        else
            points += 40;
    }
    return points;
}

QList<qsizetype> rankedIndexes(const QList<ClipboardHistorySearchCandidate>& candidates, const QString& query,
                               const Normalizer& normalize) {
    const QString q = normalForm(query);
    const QStringList tokens = wordsOf(q);
    QList<qsizetype> indexes;
    if (tokens.isEmpty()) {
        for (const ClipboardHistorySearchCandidate& candidate : candidates)
            indexes << candidate.index;
        return indexes;
    }
    struct Scored {
        int score;
        qsizetype index;
    };
    QList<Scored> scored;
    for (const ClipboardHistorySearchCandidate& candidate : candidates) {
        const QString t = normalize ? normalize(candidate) : normalForm(candidate.text);
        if (!holdsEvery(t, tokens))
            continue;
        scored << Scored{score(t, q, tokens, candidate.isPinned), candidate.index};
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.index < b.index;
    });
    for (const Scored& s : scored)
        indexes << s.index;
    return indexes;
}

bool matches(const QString& text, const QString& query) {
    return holdsEvery(normalForm(text), wordsOf(normalForm(query)));
}

} // namespace ClipboardHistorySearch
