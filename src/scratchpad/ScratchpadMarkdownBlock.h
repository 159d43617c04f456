#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>
#include <optional>

// One inline format over a stretch of a block's text (offsets in UTF-16 units). `intents` holds
// the bits below; `link` is the destination of a link, empty outside links.
struct ScratchpadInlineRun {
    enum Intent { emphasis = 1, strong = 2, code = 4, strikethrough = 32 };

    int start = 0;
    int length = 0;
    int intents = 0;
    QString link;

    bool operator==(const ScratchpadInlineRun&) const = default;
};

// One block of a tab's Markdown preview.
struct ScratchpadMarkdownBlock {
    struct Kind {
        enum class Type { heading, unorderedListItem, orderedListItem, quote, paragraph, code, thematicBreak };
        Type type = Type::paragraph;
        int level = 0;   // heading
        int ordinal = 0; // ordered list item
        int depth = 0;   // list items (lists around the item) and quotes (quotes around the block)

        static Kind heading(int level) { return {Type::heading, level, 0, 0}; }
        static Kind unorderedListItem(int depth) { return {Type::unorderedListItem, 0, 0, depth}; }
        static Kind orderedListItem(int ordinal, int depth) { return {Type::orderedListItem, 0, ordinal, depth}; }
        static Kind quote(int depth) { return {Type::quote, 0, 0, depth}; }
        static Kind paragraph() { return {Type::paragraph, 0, 0, 0}; }
        static Kind code() { return {Type::code, 0, 0, 0}; }
        static Kind thematicBreak() { return {Type::thematicBreak, 0, 0, 0}; }

        bool operator==(const Kind&) const = default;
    };

    Kind kind;
    // The outermost list or block quote holding the block; none outside them.
    std::optional<int> containerID;
    QString text;
    QVector<ScratchpadInlineRun> runs;

    bool operator==(const ScratchpadMarkdownBlock&) const = default;
};

namespace ScratchpadSupport {
// The blocks the preview draws for a tab's plain text (CommonMark with tables and strikethrough).
QVector<ScratchpadMarkdownBlock> markdownPreview(const QString& text);
} // namespace ScratchpadSupport
