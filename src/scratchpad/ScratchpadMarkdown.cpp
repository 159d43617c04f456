#include "scratchpad/ScratchpadMarkdownBlock.h"

#include <md4c.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <utility>

// md4c reports the document as nested blocks. Each leaf (paragraph, heading, code block, rule,
// table cell, and the bare text of a tight list item) becomes one preview block, classified by
// the lists and quotes around it.
namespace {

using Kind = ScratchpadMarkdownBlock::Kind;

struct Frame {
    enum class Type { orderedList, unorderedList, item, quote };
    Type type;
    int id = 0;       // lists and quotes
    int ordinal = 0;  // items: their number; lists: the number of the next item
};

class BlockBuilder {
public:
    explicit BlockBuilder(QVector<ScratchpadMarkdownBlock>& out) : m_out(out) {}

    int enterBlock(MD_BLOCKTYPE type, void* detail) {
        switch (type) {
        case MD_BLOCK_UL:
            finishLeaf();
            m_frames.append({Frame::Type::unorderedList, ++m_nextID, 1});
            break;
        case MD_BLOCK_OL:
            finishLeaf();
            m_frames.append({Frame::Type::orderedList, ++m_nextID, int(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start)});
            break;
        case MD_BLOCK_LI: {
            finishLeaf();
            int ordinal = 1;
            if (!m_frames.isEmpty() && m_frames.last().type != Frame::Type::item)
                ordinal = m_frames.last().ordinal++;
            m_frames.append({Frame::Type::item, 0, ordinal});
            break;
        }
        case MD_BLOCK_QUOTE:
            finishLeaf();
            m_frames.append({Frame::Type::quote, ++m_nextID, 0});
            break;
        case MD_BLOCK_H:
            startLeaf(Kind::heading(int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level)), false);
            break;
        case MD_BLOCK_CODE: startLeaf(Kind::code(), false); break;
        case MD_BLOCK_HR:
            startLeaf(Kind::thematicBreak(), false);
            finishLeaf();
            break;
        case MD_BLOCK_P:
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
        case MD_BLOCK_HTML: startLeaf(classified(), true); break;
        case MD_BLOCK_DOC:
        case MD_BLOCK_TABLE:
        case MD_BLOCK_THEAD:
        case MD_BLOCK_TBODY:
        case MD_BLOCK_TR: break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type) {
        switch (type) {
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
        case MD_BLOCK_LI:
        case MD_BLOCK_QUOTE:
            finishLeaf();
            if (!m_frames.isEmpty())
                m_frames.removeLast();
            break;
        case MD_BLOCK_H:
        case MD_BLOCK_CODE:
        case MD_BLOCK_P:
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
        case MD_BLOCK_HTML: finishLeaf(); break;
        default: break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type, void* detail) {
        m_spans.append({type, spanIntent(type)});
        if (type == MD_SPAN_A)
            m_links.append(attributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type) {
        if (!m_spans.isEmpty())
            m_spans.removeLast();
        if (type == MD_SPAN_A && !m_links.isEmpty())
            m_links.removeLast();
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size) {
        if (!m_leaf)
            startLeaf(classified(), true); // the bare text of a tight list item
        switch (type) {
        case MD_TEXT_SOFTBR: append(QStringLiteral(" ")); break;
        case MD_TEXT_BR: append(QString(QChar(0x2028))); break;
        case MD_TEXT_NULLCHAR: append(QString(QChar(QChar::ReplacementCharacter))); break;
        case MD_TEXT_ENTITY: append(decodedEntity(QByteArray(text, qsizetype(size)))); break;
        default: append(QString::fromUtf8(text, qsizetype(size))); break;
        }
        return 0;
    }

    void finishLeaf() {
        if (!m_leaf)
            return;
        ScratchpadMarkdownBlock block = *std::exchange(m_leaf, std::nullopt);
        if (block.kind.type == Kind::Type::code) {
            while (!block.text.isEmpty() && isLineBreak(block.text.back()))
                block.text.chop(1);
            clipRuns(block);
        }
        m_out.append(block);
    }

    // Numeric references and the entities of XML; md4c hands over any other name unresolved,
    // and it stays as it was written.
    static QString decodedEntity(const QByteArray& entity) {
        if (entity.startsWith("&#")) {
            const bool hex = entity.size() > 2 && (entity.at(2) == 'x' || entity.at(2) == 'X');
            bool ok = false;
            const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return QString(QChar(QChar::ReplacementCharacter));
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        static const QHash<QByteArray, QString> named{
            {"&amp;", QStringLiteral("&")},      {"&lt;", QStringLiteral("<")},        {"&gt;", QStringLiteral(">")},
            {"&quot;", QStringLiteral("\"")},    {"&apos;", QStringLiteral("'")},      {"&nbsp;", QString(QChar(0xA0))},
        };
        return named.value(entity, QString::fromUtf8(entity));
    }

private:
    struct Span {
        MD_SPANTYPE type;
        int intent;
    };

    static bool isLineBreak(QChar c) {
        const char16_t u = c.unicode();
        return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85 || u == 0x2028 || u == 0x2029;
    }

    static int spanIntent(MD_SPANTYPE type) {
        switch (type) {
        case MD_SPAN_EM: return ScratchpadInlineRun::emphasis;
        case MD_SPAN_STRONG: return ScratchpadInlineRun::strong;
        case MD_SPAN_CODE: return ScratchpadInlineRun::code;
        case MD_SPAN_DEL: return ScratchpadInlineRun::strikethrough;
        default: return 0;
        }
    }

    static QString attributeText(const MD_ATTRIBUTE& attribute) {
        QString result;
        for (unsigned i = 0; attribute.substr_offsets && attribute.substr_offsets[i] < attribute.size; ++i) {
            const MD_OFFSET from = attribute.substr_offsets[i];
            const QByteArray piece(attribute.text + from, qsizetype(attribute.substr_offsets[i + 1] - from));
            if (attribute.substr_types[i] == MD_TEXT_ENTITY)
                result += decodedEntity(piece);
            else if (attribute.substr_types[i] == MD_TEXT_NULLCHAR)
                result += QChar(QChar::ReplacementCharacter);
            else
                result += QString::fromUtf8(piece);
        }
        return result;
    }

    // The kind of a paragraph-like leaf from the containers around it, innermost first: the
    // innermost list gives the kind and the innermost item the number; every list adds to the
    // depth; the outermost list or quote is the container.
    Kind classified() const {
        std::optional<Frame::Type> listType;
        int ordinal = 1;
        int listDepth = 0;
        int quoteDepth = 0;
        for (qsizetype i = m_frames.size() - 1; i >= 0; --i) {
            const Frame& frame = m_frames.at(i);
            switch (frame.type) {
            case Frame::Type::item:
                if (listDepth == 0)
                    ordinal = frame.ordinal;
                break;
            case Frame::Type::orderedList:
            case Frame::Type::unorderedList:
                ++listDepth;
                if (!listType)
                    listType = frame.type;
                break;
            case Frame::Type::quote: ++quoteDepth; break;
            }
        }
        if (listType)
            return *listType == Frame::Type::orderedList ? Kind::orderedListItem(ordinal, std::max(listDepth, 1))
                                                         : Kind::unorderedListItem(std::max(listDepth, 1));
        if (quoteDepth >= 1)
            return Kind::quote(quoteDepth);
        return Kind::paragraph();
    }

    std::optional<int> outermostContainer() const {
        for (const Frame& frame : m_frames)
            if (frame.type != Frame::Type::item)
                return frame.id;
        return std::nullopt;
    }

    void startLeaf(Kind kind, bool inContainer) {
        finishLeaf();
        ScratchpadMarkdownBlock block;
        block.kind = kind;
        if (inContainer && kind.type != Kind::Type::paragraph)
            block.containerID = outermostContainer();
        m_leaf = block;
    }

    void append(const QString& piece) {
        if (piece.isEmpty())
            return;
        int intents = 0;
        for (const Span& span : m_spans)
            intents |= span.intent;
        const QString link = m_links.isEmpty() ? QString() : m_links.last();
        ScratchpadMarkdownBlock& block = *m_leaf;
        const int start = int(block.text.size());
        block.text += piece;
        if (intents == 0 && link.isEmpty())
            return;
        if (!block.runs.isEmpty()) {
            ScratchpadInlineRun& last = block.runs.last();
            if (last.start + last.length == start && last.intents == intents && last.link == link) {
                last.length += int(piece.size());
                return;
            }
        }
        block.runs.append({start, int(piece.size()), intents, link});
    }

    static void clipRuns(ScratchpadMarkdownBlock& block) {
        const int end = int(block.text.size());
        QVector<ScratchpadInlineRun> kept;
        for (ScratchpadInlineRun run : block.runs) {
            run.length = std::min(run.start + run.length, end) - run.start;
            if (run.length > 0)
                kept.append(run);
        }
        block.runs = kept;
    }

    QVector<ScratchpadMarkdownBlock>& m_out;
    QVector<Frame> m_frames;
    QVector<Span> m_spans;
    QStringList m_links;
    std::optional<ScratchpadMarkdownBlock> m_leaf;
    int m_nextID = 0;
};

} // namespace

namespace ScratchpadSupport {

QVector<ScratchpadMarkdownBlock> markdownPreview(const QString& text) {
    if (text.isEmpty())
        return {};
    QVector<ScratchpadMarkdownBlock> blocks;
    BlockBuilder builder(blocks);
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_NOHTML;
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
        return static_cast<BlockBuilder*>(self)->enterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) { return static_cast<BlockBuilder*>(self)->leaveBlock(type); };
    parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) {
        return static_cast<BlockBuilder*>(self)->enterSpan(type, detail);
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* self) { return static_cast<BlockBuilder*>(self)->leaveSpan(type); };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* piece, MD_SIZE size, void* self) {
        return static_cast<BlockBuilder*>(self)->text(type, piece, size);
    };
    const QByteArray utf8 = text.toUtf8();
    const int failed = md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder);
    builder.finishLeaf();
    if (failed != 0 || blocks.isEmpty())
        return {ScratchpadMarkdownBlock{Kind::paragraph(), std::nullopt, text, {}}};
    return blocks;
}

} // namespace ScratchpadSupport
