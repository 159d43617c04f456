#pragma once

#include "scratchpad/ScratchpadMarkdownBlock.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class QTextDocument;
class QUrl;

// Draws the preview blocks into a text document with formats only: the user's text never passes
// through HTML. Bullets, numbers and quote bars are in the secondary colour; items of one list
// or lines of one quote sit one line apart, everything else one empty line apart.
namespace MarkdownPreview {

struct Colors {
    QColor label;
    QColor secondaryLabel;
    QColor accent;
};

inline constexpr double bodySize = 13;
inline constexpr double codeSize = 12;

// Replaces the whole content of `document`.
void render(const QVector<ScratchpadMarkdownBlock>& blocks, QTextDocument& document, const Colors& colors,
            const QFont& baseFont);

// Whether a clicked link may be opened: web and mail links only; a pasted text can carry file:
// or custom-scheme links that must not start anything.
bool opensLink(const QUrl& url);

} // namespace MarkdownPreview
