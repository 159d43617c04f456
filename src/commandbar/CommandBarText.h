#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The small measures the rows for the selected text show, and its one-line preview.
namespace CommandBarText {

enum class CaseChange { upper, lower, capitalized };

// The runs of non-white-space characters (line breaks and tabs are white space too).
QStringList words(QStringView text);
int wordCount(QStringView text);
// User-perceived characters.
int characterCount(QStringView text);
// The text on one line, cut to `limit` characters with an ellipsis when longer.
QString preview(QStringView text, int limit = 44);
// Whether the change would make a different text; a case change is offered only then.
bool changesCase(QStringView text, CaseChange change);
QString applyingCase(QStringView text, CaseChange change);

} // namespace CommandBarText
