#include "app/look/PlainTextOffsets.h"

#include <QtCore/QTextBoundaryFinder>
#include <algorithm>

int PlainTextOffsets::characterOffset(const QString& text, int position) {
    const int end = std::clamp(position, 0, int(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    // A position inside a character counts that character as begun.
    while (finder.position() < end && finder.toNextBoundary() != -1)
        ++characters;
    return characters;
}
