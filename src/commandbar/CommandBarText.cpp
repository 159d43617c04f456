#include "commandbar/CommandBarText.h"

#include "core/text/SearchFolding.h"

#include <QtCore/QStringList>

namespace CommandBarText {

int wordCount(QStringView text) {
    int count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++count;
        inWord = !space;
    }
    return count;
}

int characterCount(QStringView text) { return static_cast<int>(SearchFolding::clusterCount(text)); }

QString preview(QStringView text, int limit) {
    QStringList pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            pieces.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    const QString line = pieces.join(u' ');
    const QList<qsizetype> starts = SearchFolding::clusterStarts(line);
    const qsizetype count = starts.isEmpty() ? line.size() : starts.size() - 1;
    if (count <= limit)
        return line;
    QStringView cut = QStringView(line).left(starts.isEmpty() ? limit : starts[limit]);
    while (!cut.isEmpty() && (cut.back() == u' ' || cut.back() == u'\t'))
        cut.chop(1);
    return cut.toString() + u'\u2026';
}

QString applyingCase(QStringView text, CaseChange change) {
    switch (change) {
    case CaseChange::upper:
        return text.toString().toUpper();
    case CaseChange::lower:
        return text.toString().toLower();
    case CaseChange::capitalized: {
        QString out;
        out.reserve(text.size());
        bool wordStart = true;
        for (const char32_t c : text.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            out += wordStart ? one.toUpper() : one.toLower();
            wordStart = QChar::isSpace(c);
        }
        return out;
    }
    }
    return text.toString();
}

bool changesCase(QStringView text, CaseChange change) { return applyingCase(text, change) != text; }

} // namespace CommandBarText
