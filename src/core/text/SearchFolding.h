#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// The one form in which texts are compared by every search of the application: letter case,
// accents and other combining marks, and full- or half-width forms make no difference.
namespace SearchFolding {

// `text` with full- and half-width forms replaced by their ordinary ones, case-folded, decomposed
// and stripped of its combining marks, then composed again. White space is kept as it is.
QString folded(QStringView text);
// Whether the folded form of `text` holds the folded form of `part` (an empty part is held by
// every text).
bool contains(QStringView text, QStringView part);

} // namespace SearchFolding
