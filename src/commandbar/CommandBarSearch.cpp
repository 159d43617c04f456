#include "commandbar/CommandBarSearch.h"

#include "core/text/SearchFolding.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

namespace CommandBarSearch {

namespace {

using Word = CommandBarCandidate::Word;

bool sameCharacter(const Word& a, qsizetype i, const Word& b, qsizetype j) {
    if (a.starts.isEmpty() && b.starts.isEmpty())
        return a.text[i] == b.text[j];
    return a.at(i) == b.at(j);
}

bool isNumericCodePoint(char32_t c) {
    if (c < 0x80)
        return c >= u'0' && c <= u'9';
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Every code point has the numeric property (an empty text has none that fails).
bool isAllNumeric(QStringView text) {
    for (const char32_t c : text.toUcs4()) {
        if (!isNumericCodePoint(c))
            return false;
    }
    return true;
}

bool isSubsequence(const Word& needle, const Word& hay) {
    const qsizetype n = needle.length();
    const qsizetype h = hay.length();
    if (h < n)
        return false;
    qsizetype i = 0;
    for (qsizetype j = 0; j < h && i < n; ++j) {
        if (sameCharacter(needle, i, hay, j))
            ++i;
    }
    return i == n;
}

bool isAdjacentTransposition(const Word& a, const Word& b) {
    const qsizetype n = a.length();
    if (n == 0 || n != b.length())
        return false;
    qsizetype first = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (sameCharacter(a, i, b, i))
            continue;
        if (first >= 0) {
            if (i != first + 1)
                return false;
            for (qsizetype k = i + 1; k < n; ++k) {
                if (!sameCharacter(a, k, b, k))
                    return false;
            }
            return sameCharacter(a, first, b, i) && sameCharacter(a, i, b, first);
        }
        first = i;
    }
    return false;
}

bool withinOneEdit(const Word& a, const Word& b) {
    const qsizetype m = a.length();
    const qsizetype n = b.length();
    if (std::abs(m - n) >= 2)
        return false;
    qsizetype i = 0;
    qsizetype j = 0;
    bool edited = false;
    while (i < m && j < n) {
        if (sameCharacter(a, i, b, j)) {
            ++i;
            ++j;
            continue;
        }
        if (edited)
            return false;
        edited = true;
        if (m == n) {
            if (i + 1 < m && sameCharacter(a, i, b, j + 1) && sameCharacter(a, i + 1, b, j)) {
                i += 2;
                j += 2;
            } else {
                ++i;
                ++j;
            }
        } else if (m > n) {
            ++i;
        } else {
            ++j;
        }
    }
    return true;
}

struct QueryWord {
    Word word;
    // Long enough and not all digits: inexact typing is forgiven.
    bool tolerant = false;
    bool allowsEdit = false;
};

QList<QueryWord> queryWords(QStringView normalizedQuery) {
    QList<QueryWord> words;
    for (Word& word : CommandBarCandidate::splitWords(normalizedQuery)) {
        const qsizetype length = word.length();
        const bool tolerant = length >= 3 && !isAllNumeric(word.text);
        words.append({std::move(word), tolerant, tolerant && length >= 4});
    }
    return words;
}

int wordScore(const QueryWord& q, const QList<Word>& hayWords, QStringView title, QStringView keywords) {
    bool prefix = false;
    for (const Word& h : hayWords) {
        if (h.text == q.word.text)
            return exactWordScore;
        prefix = prefix || h.text.startsWith(q.word.text);
    }
    if (prefix)
        return prefixWordScore;
    if (title.contains(q.word.text) || keywords.contains(q.word.text))
        return containedWordScore;
    if (!q.tolerant)
        return 0;
    for (const Word& h : hayWords) {
        if (isSubsequence(q.word, h))
            return subsequenceWordScore;
    }
    for (const Word& h : hayWords) {
        if (isAdjacentTransposition(q.word, h))
            return typoWordScore;
    }
    if (q.allowsEdit) {
        for (const Word& h : hayWords) {
            if (withinOneEdit(q.word, h))
                return typoWordScore;
        }
    }
    return 0;
}

// Tier 5 to 1 and the whole-query bonus, from the same tests.
std::pair<int, int> tierAndBonus(const QString& title, const QString& keywords, const QString& query) {
    if (title == query)
        return {5, titleEqualsBonus};
    if (title.startsWith(query))
        return {4, titleBeginsBonus};
    if (title.contains(query))
        return {3, titleContainsBonus};
    if (!keywords.isEmpty() && keywords.contains(query))
        return {2, keywordsContainBonus};
    return {1, 0};
}

std::optional<int> wordsScore(const QList<QueryWord>& query, const QList<Word>& hayWords, const QString& title,
                              const QString& keywords) {
    int total = 0;
    for (const QueryWord& q : query) {
        const int s = wordScore(q, hayWords, title, keywords);
        if (s == 0)
            return std::nullopt;
        total += s;
    }
    return total;
}

QList<QString> characters(QStringView text) {
    QList<QString> out;
    const QList<qsizetype> starts = SearchFolding::clusterStarts(text);
    if (starts.isEmpty()) {
        for (const QChar c : text)
            out.append(QString(c));
        return out;
    }
    for (qsizetype i = 0; i + 1 < starts.size(); ++i)
        out.append(text.mid(starts[i], starts[i + 1] - starts[i]).toString());
    return out;
}

// Each character of the title folded alone, so that offsets keep pointing at the title.
QList<QString> foldedCharacters(QStringView title) {
    QList<QString> out = characters(title);
    for (QString& c : out) {
        const QString f = SearchFolding::folded(c);
        if (!f.isEmpty())
            c = characters(f).constFirst();
    }
    return out;
}

const icu::Transliterator* pinyinTransliterator() {
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return transliterator.get();
}

// A whole number of ASCII digits that fits in 64 bits.
std::optional<qint64> decimalInteger(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

QString normalized(QStringView text) { return SearchFolding::normalized(text); }

QStringView trimmedSpacesAndTabs(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QString> emojiQuery(QStringView query) {
    const QStringView trimmed = trimmedSpacesAndTabs(query);
    if (!trimmed.startsWith(u':'))
        return std::nullopt;
    return trimmedSpacesAndTabs(trimmed.mid(1)).toString();
}

std::optional<int> scoreNormalized(const QString& normalizedTitle, const QString& normalizedKeywords,
                                   const QString& normalizedQuery) {
    if (normalizedQuery.isEmpty())
        return std::nullopt;
    QList<Word> hay = CommandBarCandidate::splitWords(normalizedTitle);
    hay.append(CommandBarCandidate::splitWords(normalizedKeywords));
    const std::optional<int> words = wordsScore(queryWords(normalizedQuery), hay, normalizedTitle, normalizedKeywords);
    if (!words)
        return std::nullopt;
    return *words + tierAndBonus(normalizedTitle, normalizedKeywords, normalizedQuery).second;
}

std::optional<int> score(QStringView title, QStringView keywords, QStringView query) {
    return scoreNormalized(normalized(title), normalized(keywords), normalized(query));
}

bool matches(QStringView title, QStringView keywords, QStringView query) {
    return score(title, keywords, query).has_value();
}

QList<int> rankedIndexes(const QList<CommandBarCandidate>& candidates, QStringView query) {
    const QString folded = normalized(query);
    if (folded.isEmpty())
        return {};
    const QList<QueryWord> words = queryWords(folded);
    struct Ranked {
        int index;
        int priority;
        int tier;
        int score;
        qsizetype position;
    };
    std::vector<Ranked> ranked;
    for (qsizetype p = 0; p < candidates.size(); ++p) {
        const CommandBarCandidate& c = candidates[p];
        const std::optional<int> s = wordsScore(words, c.words, c.normalizedTitle, c.normalizedKeywords);
        if (!s)
            continue;
        const auto [tier, bonus] = tierAndBonus(c.normalizedTitle, c.normalizedKeywords, folded);
        ranked.push_back({c.index, c.priority, tier, *s + bonus + c.boost, p});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        if (a.tier != b.tier)
            return a.tier > b.tier;
        return a.score > b.score;
    });
    QList<int> out;
    out.reserve(static_cast<qsizetype>(ranked.size()));
    for (const Ranked& r : ranked)
        out.append(r.index);
    return out;
}

bool matchesVerb(QStringView query, QStringView titleTemplate) {
    const QString phrase = trimmedSpacesAndTabs(normalized(titleTemplate.toString().replace(QStringLiteral("%@"), QStringLiteral(" ")))).toString();
    if (phrase.isEmpty())
        return false;
    const QString folded = normalized(query);
    if (folded.isEmpty())
        return false;
    const QList<Word> phraseWords = CommandBarCandidate::splitWords(phrase);
    for (const Word& q : CommandBarCandidate::splitWords(folded)) {
        if (q.length() < 2)
            continue;
        for (const Word& p : phraseWords) {
            if (p.text.startsWith(q.text) || q.text.startsWith(p.text))
                return true;
        }
        if (phrase.contains(q.text))
            return true;
    }
    return false;
}

QSet<int> highlightOffsets(QStringView title, QStringView query) {
    QSet<int> offsets;
    if (title.isEmpty())
        return offsets;
    const QList<QString> chars = foldedCharacters(title);
    const qsizetype n = chars.size();
    for (const QString& word : normalized(query).split(u' ', Qt::SkipEmptyParts)) {
        const QList<QString> w = characters(word);
        const qsizetype length = w.size();
        if (length > n)
            continue;
        const auto fitsAt = [&](qsizetype j) { return std::equal(w.begin(), w.end(), chars.begin() + j); };
        std::optional<qsizetype> found;
        for (qsizetype j = 0; j + length <= n && !found; ++j) {
            if ((j == 0 || chars[j - 1] == u" ") && fitsAt(j))
                found = j;
        }
        for (qsizetype j = 0; j + length <= n && !found; ++j) {
            if (fitsAt(j))
                found = j;
        }
        if (found) {
            for (qsizetype k = *found; k < *found + length; ++k)
                offsets.insert(static_cast<int>(k));
        }
    }
    return offsets;
}

QList<int> firstOccurrences(const QStringList& texts) {
    QSet<QString> seen;
    QList<int> positions;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!seen.contains(texts[i])) {
            seen.insert(texts[i]);
            positions.append(static_cast<int>(i));
        }
    }
    return positions;
}

QString applicationKeywords(QStringView title, const QString& diskName, const QStringList& alternateNames) {
    QStringList parts = alternateNames;
    if (!diskName.isEmpty() && normalized(diskName) != normalized(title))
        parts.append(diskName);
    const QString pinyin = pinyinKeywords(title);
    if (!pinyin.isEmpty())
        parts.append(pinyin);
    return parts.join(u' ');
}

QString pinyinKeywords(QStringView title) {
    const icu::Transliterator* transliterator = pinyinTransliterator();
    if (!transliterator || title.isEmpty())
        return {};
    const icu::UnicodeString original(reinterpret_cast<const UChar*>(title.utf16()), static_cast<int32_t>(title.size()));
    icu::UnicodeString latin = original;
    transliterator->transliterate(latin);
    if (latin == original)
        return {};
    const QString text(reinterpret_cast<const QChar*>(latin.getBuffer()), latin.length());
    QStringList pieces;
    QString piece;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetterOrNumber(c)) {
            piece += QString::fromUcs4(&c, 1);
        } else if (!piece.isEmpty()) {
            pieces.append(piece.toLower());
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.append(piece.toLower());
    if (pieces.isEmpty())
        return {};
    QString full;
    QString initials;
    for (const QString& p : pieces) {
        full += p;
        initials += characters(p).constFirst();
    }
    return full == initials ? full : full + u' ' + initials;
}

CommandBarNumberSplit splitTrailingNumber(QStringView query) {
    const QList<QStringView> pieces = query.split(u' ', Qt::SkipEmptyParts);
    const CommandBarNumberSplit whole{trimmedSpacesAndTabs(query).toString(), std::nullopt};
    if (pieces.size() < 2)
        return whole;
    QStringView last = pieces.constLast();
    if (last.endsWith(u'%'))
        last.chop(1);
    if (last.isEmpty() || !isAllNumeric(last))
        return whole;
    const std::optional<qint64> number = decimalInteger(last);
    if (!number)
        return whole;
    QStringList rest;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        rest.append(pieces[i].toString());
    return {rest.join(u' '), number};
}

std::optional<qint64> argumentValue(QStringView typed, CommandBarEntry::NumericRange range) {
    QStringView text = trimmedSpacesAndTabs(typed);
    if (text.endsWith(u'%'))
        text.chop(1);
    if (text.isEmpty() || SearchFolding::clusterCount(text) > 4 || !isAllNumeric(text))
        return std::nullopt;
    const std::optional<qint64> value = decimalInteger(text);
    if (!value)
        return std::nullopt;
    return std::clamp(*value, range.lower, std::max(range.lower, range.upper));
}

} // namespace CommandBarSearch
