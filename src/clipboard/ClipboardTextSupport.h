#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

// How the clipboard's texts are measured and cut: "characters" are user-perceived characters
// (grapheme clusters), blanks are white space and line breaks.
namespace ClipboardText {

// The longest text the history keeps.
inline constexpr qsizetype maxCharacters = 1'000'000;

// The number of characters of `text`, counted no further than `limit + 1`.
qsizetype characterCount(const QString& text, qsizetype limit = maxCharacters);
// The first `count` characters of `text`.
QString leadingCharacters(const QString& text, qsizetype count);
// `text` without white space and line breaks at either end.
QString trimmedBlank(const QString& text);
bool isBlank(const QString& text);
// The pieces of `text` between the characters `isSeparator` picks, empty pieces left out.
QStringList piecesBetween(const QString& text, const std::function<bool(QChar)>& isSeparator);

} // namespace ClipboardText
