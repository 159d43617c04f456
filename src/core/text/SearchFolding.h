#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

// The one form in which texts are compared by every search of the application: letter case,
// accents and other combining marks, full- or half-width forms and invisible format characters
// make no difference.
namespace SearchFolding {

// `text` without format characters (soft hyphen, zero-width joiners and spaces, direction marks),
// with full- and half-width forms replaced by their ordinary ones, fully case-folded without a
// locale ("ß" becomes "ss", "İ" becomes "i"), decomposed and stripped of its nonspacing marks,
// then composed again. White space is kept as it is.
QString folded(QStringView text);
// `folded`, lower-cased, with every run of white space (tabs and line breaks included) made one
// space and none at either end: the form in which titles, keywords and queries are compared.
QString normalized(QStringView text);
// Whether the folded form of `text` holds the folded form of `part` (an empty part is held by
// every text).
bool contains(QStringView text, QStringView part);

// Where the user-perceived characters (grapheme clusters) of `text` start, in code units, with the
// text's length appended: character i is text[starts[i], starts[i + 1]). An empty list for an
// all-ASCII text without a CR LF pair, where every code unit is a character of its own.
QList<qsizetype> clusterStarts(QStringView text);
// The number of user-perceived characters.
qsizetype clusterCount(QStringView text);

} // namespace SearchFolding
