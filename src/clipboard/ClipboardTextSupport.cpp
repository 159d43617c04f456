#include "clipboard/ClipboardTextSupport.h"

#include <QtCore/QTextBoundaryFinder>

namespace ClipboardText {

namespace {

bool isBlankChar(QChar ch) {
    // White space and line breaks as the history treats them (U+0085 and U+2028/9 included).
    return ch.isSpace() || ch.unicode() == 0x85;
}

} // namespace

qsizetype characterCount(const QString& text, qsizetype limit) {
    qsizetype count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (count <= limit && finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString leadingCharacters(const QString& text, qsizetype count) {
    if (text.size() <= count)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    qsizetype end = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++taken;
    }
    return text.left(end);
}

QString trimmedBlank(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankChar(text[start]))
        ++start;
    while (end > start && isBlankChar(text[end - 1]))
        --end;
    return start == 0 && end == text.size() ? text : text.mid(start, end - start);
}

bool isBlank(const QString& text) {
    for (const QChar ch : text) {
        if (!isBlankChar(ch))
            return false;
    }
    return true;
}

QStringList piecesBetween(const QString& text, const std::function<bool(QChar)>& isSeparator) {
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i]))
            continue;
        if (i > start)
            pieces << text.mid(start, i - start);
        start = i + 1;
    }
    return pieces;
}

} // namespace ClipboardText
