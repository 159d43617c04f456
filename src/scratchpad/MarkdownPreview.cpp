#include "scratchpad/MarkdownPreview.h"

#include <QtCore/QUrl>
#include <QtGui/QFontDatabase>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace MarkdownPreview {

namespace {

using Type = ScratchpadMarkdownBlock::Kind::Type;

QFont sized(QFont font, double size, bool semibold) {
    font.setPixelSize(int(size));
    font.setWeight(semibold ? QFont::DemiBold : QFont::Normal);
    return font;
}

QFont monospaced(double size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(int(size));
    font.setWeight(QFont::Normal);
    return font;
}

QColor faint(const QColor& label) {
    QColor color = label;
    color.setAlphaF(0.07f);
    return color;
}

struct Look {
    QFont font;
    QString prefix;
    QColor body;
};

Look lookOf(const ScratchpadMarkdownBlock& block, const Colors& colors, const QFont& base) {
    const QString indent = QString(2 * std::max(block.kind.depth - 1, 0), QLatin1Char(' '));
    switch (block.kind.type) {
    case Type::heading: {
        const double size = block.kind.level == 1 ? 18 : block.kind.level == 2 ? 16 : 14;
        return {sized(base, size, true), {}, colors.label};
    }
    case Type::unorderedListItem: return {sized(base, bodySize, false), indent + QStringLiteral("\u2022 "), colors.label};
    case Type::orderedListItem:
        return {sized(base, bodySize, false), indent + QString::number(block.kind.ordinal) + QStringLiteral(". "), colors.label};
    case Type::quote: return {sized(base, bodySize, false), indent + QStringLiteral("\u258F "), colors.secondaryLabel};
    case Type::code: return {monospaced(codeSize), {}, colors.label};
    case Type::thematicBreak: return {sized(base, bodySize, false), {}, colors.secondaryLabel};
    case Type::paragraph: break;
    }
    return {sized(base, bodySize, false), {}, colors.label};
}

QTextCharFormat runFormat(const ScratchpadInlineRun& run, const QFont& blockFont, const Colors& colors) {
    QTextCharFormat format;
    QFont font = blockFont;
    if (run.intents & ScratchpadInlineRun::code)
        font = monospaced(std::max(double(blockFont.pixelSize()) - 1, codeSize));
    if (run.intents & ScratchpadInlineRun::strong)
        font.setWeight(QFont::Bold);
    if (run.intents & ScratchpadInlineRun::emphasis)
        font.setItalic(true);
    format.setFont(font);
    if (run.intents & ScratchpadInlineRun::code)
        format.setBackground(faint(colors.label));
    if (run.intents & ScratchpadInlineRun::strikethrough)
        format.setFontStrikeOut(true);
    if (!run.link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(run.link);
        format.setForeground(colors.accent);
    }
    return format;
}

void renderBlock(QTextCursor& cursor, const ScratchpadMarkdownBlock& block, const Colors& colors, const QFont& base) {
    const Look look = lookOf(block, colors, base);
    if (!look.prefix.isEmpty()) {
        QTextCharFormat prefix;
        prefix.setFont(look.font);
        prefix.setForeground(colors.secondaryLabel);
        cursor.insertText(look.prefix, prefix);
    }
    QTextCharFormat body;
    body.setFont(look.font);
    body.setForeground(look.body);
    if (block.kind.type == Type::code)
        body.setBackground(faint(colors.label));
    if (block.kind.type == Type::thematicBreak) {
        cursor.insertText(QString(24, QChar(0x2500)), body);
        return;
    }
    // The text between and inside the runs, each piece with its own format.
    int at = 0;
    for (const ScratchpadInlineRun& run : block.runs) {
        if (run.start > at)
            cursor.insertText(block.text.mid(at, run.start - at), body);
        QTextCharFormat format = body;
        format.merge(runFormat(run, look.font, colors));
        cursor.insertText(block.text.mid(run.start, run.length), format);
        at = run.start + run.length;
    }
    if (at < block.text.size())
        cursor.insertText(block.text.mid(at), body);
}

} // namespace

void render(const QVector<ScratchpadMarkdownBlock>& blocks, QTextDocument& document, const Colors& colors,
            const QFont& baseFont) {
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat paragraph;
    paragraph.setLineHeight(2, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(paragraph);
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const ScratchpadMarkdownBlock& block = blocks.at(i);
        if (i > 0) {
            const ScratchpadMarkdownBlock& previous = blocks.at(i - 1);
            const bool sameContainer = block.containerID && previous.containerID && *block.containerID == *previous.containerID;
            cursor.insertBlock(paragraph, QTextCharFormat());
            if (!sameContainer)
                cursor.insertBlock(paragraph, QTextCharFormat());
        }
        renderBlock(cursor, block, colors, baseFont);
    }
    cursor.endEditBlock();
}

bool opensLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

} // namespace MarkdownPreview
