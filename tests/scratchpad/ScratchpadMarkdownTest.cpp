#include "scratchpad/ScratchpadMarkdownBlock.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using Block = ScratchpadMarkdownBlock;
using Kind = Block::Kind;
using InlineRun = ScratchpadInlineRun;

std::string describe(const QVector<Block>& blocks) {
    std::string out;
    for (const Block& b : blocks) {
        out += "[" + std::to_string(int(b.kind.type)) + " l" + std::to_string(b.kind.level) + " o" +
               std::to_string(b.kind.ordinal) + " d" + std::to_string(b.kind.depth) + " c" +
               (b.containerID ? std::to_string(*b.containerID) : std::string("-")) + " '" + b.text.toStdString() + "']";
    }
    return out;
}

// Kinds, containers (compared by grouping, not by value) and texts.
struct Expected {
    Kind kind;
    int container; // 0: none; equal numbers: the same container
    QString text;
};

void expectBlocks(const QString& markdown, const std::vector<Expected>& expected) {
    const QVector<Block> blocks = ScratchpadSupport::markdownPreview(markdown);
    ASSERT_EQ(size_t(blocks.size()), expected.size()) << markdown.toStdString() << "\n" << describe(blocks);
    std::map<int, int> containers;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Block& b = blocks[qsizetype(i)];
        EXPECT_EQ(b.kind, expected[i].kind) << markdown.toStdString() << " block " << i << "\n" << describe(blocks);
        EXPECT_EQ(b.text, expected[i].text) << markdown.toStdString() << " block " << i;
        if (expected[i].container == 0) {
            EXPECT_FALSE(b.containerID) << markdown.toStdString() << " block " << i;
        } else {
            ASSERT_TRUE(b.containerID) << markdown.toStdString() << " block " << i;
            const auto it = containers.emplace(expected[i].container, *b.containerID).first;
            EXPECT_EQ(it->second, *b.containerID) << "container of block " << i;
            for (const auto& [label, id] : containers) {
                if (label != expected[i].container) {
                    EXPECT_NE(id, *b.containerID) << "block " << i << " shares another container";
                }
            }
        }
    }
}

} // namespace

TEST(ScratchpadMarkdown, BlockStructure) {
    const QString ls = QString(QChar(0x2028));
    const struct {
        const char* markdown;
        std::vector<Expected> blocks;
    } cases[] = {
        {"", {}},
        {"one\ntwo\n\nthree", {{Kind::paragraph(), 0, QStringLiteral("one two")}, {Kind::paragraph(), 0, QStringLiteral("three")}}},
        {"## Title", {{Kind::heading(2), 0, QStringLiteral("Title")}}},
        {"# A\n#### B", {{Kind::heading(1), 0, QStringLiteral("A")}, {Kind::heading(4), 0, QStringLiteral("B")}}},
        {"- a\n- b\n  - c\n  - d\n- e",
         {{Kind::unorderedListItem(1), 1, QStringLiteral("a")},
          {Kind::unorderedListItem(1), 1, QStringLiteral("b")},
          {Kind::unorderedListItem(2), 1, QStringLiteral("c")},
          {Kind::unorderedListItem(2), 1, QStringLiteral("d")},
          {Kind::unorderedListItem(1), 1, QStringLiteral("e")}}},
        {"3. x\n4. y\n   - z",
         {{Kind::orderedListItem(3, 1), 1, QStringLiteral("x")},
          {Kind::orderedListItem(4, 1), 1, QStringLiteral("y")},
          {Kind::unorderedListItem(2), 1, QStringLiteral("z")}}},
        // A loose item's paragraphs are blocks of their own, both numbered like the item.
        {"1. p\n\n   q\n2. r",
         {{Kind::orderedListItem(1, 1), 1, QStringLiteral("p")},
          {Kind::orderedListItem(1, 1), 1, QStringLiteral("q")},
          {Kind::orderedListItem(2, 1), 1, QStringLiteral("r")}}},
        {"> a\n> > b", {{Kind::quote(1), 1, QStringLiteral("a")}, {Kind::quote(2), 1, QStringLiteral("b")}}},
        {"> - in quote\n\n> other",
         {{Kind::unorderedListItem(1), 1, QStringLiteral("in quote")}, {Kind::quote(1), 2, QStringLiteral("other")}}},
        {"- a\n\n  > q", {{Kind::unorderedListItem(1), 1, QStringLiteral("a")}, {Kind::unorderedListItem(1), 1, QStringLiteral("q")}}},
        {"```\ncode\n\n\n```\nafter", {{Kind::code(), 0, QStringLiteral("code")}, {Kind::paragraph(), 0, QStringLiteral("after")}}},
        {"    indented\n    two", {{Kind::code(), 0, QStringLiteral("indented\ntwo")}}},
        {"a\n\n---\n\nb",
         {{Kind::paragraph(), 0, QStringLiteral("a")}, {Kind::thematicBreak(), 0, QString()}, {Kind::paragraph(), 0, QStringLiteral("b")}}},
        {"hard  \nbreak", {{Kind::paragraph(), 0, QStringLiteral("hard") + ls + QStringLiteral("break")}}},
        {"a <b>bold</b> &amp; &#65; &copy;", {{Kind::paragraph(), 0, QStringLiteral("a <b>bold</b> & A &copy;")}}},
        {"<div>\nblock\n</div>", {{Kind::paragraph(), 0, QStringLiteral("<div> block </div>")}}},
        {"| h1 | h2 |\n|---|---|\n| c1 | c2 |",
         {{Kind::paragraph(), 0, QStringLiteral("h1")}, {Kind::paragraph(), 0, QStringLiteral("h2")},
          {Kind::paragraph(), 0, QStringLiteral("c1")}, {Kind::paragraph(), 0, QStringLiteral("c2")}}},
        // Only link definitions: no block, so the raw text shows.
        {"[x]: https://example.com", {{Kind::paragraph(), 0, QStringLiteral("[x]: https://example.com")}}},
        {"   \n", {{Kind::paragraph(), 0, QStringLiteral("   \n")}}},
    };
    for (const auto& c : cases)
        expectBlocks(QString::fromUtf8(c.markdown), c.blocks);
}

TEST(ScratchpadMarkdown, InlineFormatsStayRuns) {
    const QVector<Block> blocks =
        ScratchpadSupport::markdownPreview(QStringLiteral("*em* **strong** `code` ~~gone~~ ***both*** [site](https://a.example/?q=1&amp;r=2)"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text, QStringLiteral("em strong code gone both site"));
    const QVector<InlineRun> expected{
        {0, 2, InlineRun::emphasis, {}},
        {3, 6, InlineRun::strong, {}},
        {10, 4, InlineRun::code, {}},
        {15, 4, InlineRun::strikethrough, {}},
        {20, 4, InlineRun::emphasis | InlineRun::strong, {}},
        {25, 4, 0, QStringLiteral("https://a.example/?q=1&r=2")},
    };
    EXPECT_EQ(blocks[0].runs, expected);

    const QVector<Block> heading = ScratchpadSupport::markdownPreview(QStringLiteral("# **`x`**"));
    ASSERT_EQ(heading.size(), 1);
    EXPECT_EQ(heading[0].runs, (QVector<InlineRun>{{0, 1, InlineRun::strong | InlineRun::code, {}}}));
}

// Block kinds against Debian's cmark on texts without tables or strikethrough, which cmark does
// not know: every leaf block of cmark's tree is one block here, classified by its ancestors.
TEST(ScratchpadMarkdown, BlockKindsAgreeWithCmark) {
    const QString cmark = QStandardPaths::findExecutable(QStringLiteral("cmark"));
    ASSERT_FALSE(cmark.isEmpty()) << "cmark is installed by the setup script";
    const char* fixtures[] = {
        "# Plan\n\nSome *text* here.\n\n- one\n- two\n  1. inner\n  2. inner two\n- three\n",
        "> quote\n> > nested\n>\n> - listed\n\nafter\n",
        "```sh\necho hi\n```\n\n---\n\n    indented\n\n###### six\n",
        "5. five\n6. six\n\n   loose\n\n* star\n+ plus\n",
        "Setext\n======\n\ntext  \nbreak\n",
    };
    for (const char* fixture : fixtures) {
        QProcess process;
        process.start(cmark, {QStringLiteral("-t"), QStringLiteral("xml")});
        process.write(fixture);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(10000));
        QXmlStreamReader xml(process.readAllStandardOutput());
        struct Frame {
            QString name;
            bool ordered = false;
            int start = 1;
            int items = 0;
            int ordinal = 0;
        };
        QVector<Frame> stack;
        QVector<Kind> expected;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                Frame frame{xml.name().toString()};
                if (frame.name == QLatin1String("list")) {
                    frame.ordered = xml.attributes().value(QLatin1String("type")) == QLatin1String("ordered");
                    frame.start = xml.attributes().value(QLatin1String("start")).toInt();
                    if (frame.start == 0 && !frame.ordered)
                        frame.start = 1;
                } else if (frame.name == QLatin1String("item") && !stack.isEmpty()) {
                    Frame& list = stack.last();
                    frame.ordinal = list.start + list.items++;
                }
                stack.append(frame);
                const QString& n = frame.name;
                if (n == QLatin1String("heading")) {
                    expected.append(Kind::heading(xml.attributes().value(QLatin1String("level")).toInt()));
                } else if (n == QLatin1String("code_block")) {
                    expected.append(Kind::code());
                } else if (n == QLatin1String("thematic_break")) {
                    expected.append(Kind::thematicBreak());
                } else if (n == QLatin1String("paragraph")) {
                    int lists = 0, quotes = 0, ordinal = 1;
                    std::optional<bool> ordered;
                    for (qsizetype i = stack.size() - 1; i >= 0; --i) {
                        if (stack[i].name == QLatin1String("item") && lists == 0)
                            ordinal = stack[i].ordinal;
                        if (stack[i].name == QLatin1String("list")) {
                            ++lists;
                            if (!ordered)
                                ordered = stack[i].ordered;
                        }
                        if (stack[i].name == QLatin1String("block_quote"))
                            ++quotes;
                    }
                    expected.append(ordered ? (*ordered ? Kind::orderedListItem(ordinal, lists) : Kind::unorderedListItem(lists))
                                    : quotes ? Kind::quote(quotes)
                                             : Kind::paragraph());
                }
            } else if (xml.isEndElement()) {
                stack.removeLast();
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        QVector<Kind> ours;
        for (const Block& block : ScratchpadSupport::markdownPreview(QString::fromUtf8(fixture)))
            ours.append(block.kind);
        EXPECT_EQ(ours, expected) << fixture << "\n" << describe(ScratchpadSupport::markdownPreview(QString::fromUtf8(fixture)));
    }
}
