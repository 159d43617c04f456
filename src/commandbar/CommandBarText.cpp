#include "commandbar/CommandBarText.h"

#include "core/text/SearchFolding.h"

#include <QtCore/QStringList>

namespace CommandBarText {

QStringList words(QStringView text) {
    QStringList out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (space && start >= 0) {
            out.append(text.mid(start, i - start).toString());
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return out;
}

int wordCount(QStringView text) { return static_cast<int>(words(text).size()); }

int characterCount(QStringView text) { return static_cast<int>(SearchFolding::clusterCount(text)); }

QString preview(QStringView text, int limit) {
    const QString line = words(text).join(u' ');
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
