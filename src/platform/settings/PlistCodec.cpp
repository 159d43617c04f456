#include "platform/settings/PlistCodec.h"

#include "platform/settings/UserDefaults.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <plist/plist.h>
#include <unordered_map>
#include <vector>

namespace platform::PlistCodec {

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, PlistFree>;

constexpr qint64 kSecondsFrom1970To2001 = 978307200;
constexpr qint64 kFirstSecond = -62135596800;  // 0001-01-01T00:00:00Z
constexpr qint64 kLastSecond = 253402300799;   // 9999-12-31T23:59:59Z
constexpr uchar kDateMarker = 0x33;
constexpr uchar kEightByteIntMarker = 0x13;
constexpr qsizetype kBinaryHeaderSize = 8;
constexpr qsizetype kBinaryTrailerSize = 32;
// Shared objects of a binary plist are copied at every reference; this many copies beyond the
// document's own objects are allowed.
constexpr quint64 kExtraExpandedValues = quint64(1) << 20;

quint64 readBigEndian(const char* at, int size) {
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<uchar>(at[i]);
    return value;
}

void appendBigEndian(QByteArray& out, quint64 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// --- guards run before libplist sees hostile bytes

// Checks the object graph of a binary plist: libplist recurses once per level and copies a shared
// object at each reference, so a few hundred bytes could exhaust the stack or expand into billions
// of values.
std::optional<Error> checkBinaryShape(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const quint64 size = static_cast<quint64>(bytes.size());
    if (size < kBinaryHeaderSize + kBinaryTrailerSize)
        return Error::Malformed;
    const char* trailer = data + size - kBinaryTrailerSize;
    const int offsetSize = static_cast<uchar>(trailer[6]);
    const int refSize = static_cast<uchar>(trailer[7]);
    const quint64 objectCount = readBigEndian(trailer + 8, 8);
    const quint64 topObject = readBigEndian(trailer + 16, 8);
    const quint64 tableOffset = readBigEndian(trailer + 24, 8);
    const quint64 objectsEnd = size - kBinaryTrailerSize;
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || objectCount == 0
        || topObject >= objectCount || tableOffset < kBinaryHeaderSize || tableOffset >= objectsEnd
        || objectCount > (objectsEnd - tableOffset) / static_cast<quint64>(offsetSize))
        return Error::Malformed;

    // An object's kind and, for the kinds that have one, its element count.
    struct Header {
        int kind = 0;
        quint64 count = 0;
        quint64 at = 0; // where its elements start
    };
    auto headerOf = [&](quint64 object) -> std::optional<Header> {
        const quint64 offset = readBigEndian(data + tableOffset + object * offsetSize, offsetSize);
        if (offset < kBinaryHeaderSize || offset >= objectsEnd)
            return std::nullopt;
        const uchar marker = static_cast<uchar>(data[offset]);
        Header header{marker >> 4, quint64(marker & 0x0f), offset + 1};
        const bool counted = header.kind == 0x4 || header.kind == 0x5 || header.kind == 0x6 || header.kind == 0xA
                             || header.kind == 0xC || header.kind == 0xD;
        if (counted && header.count == 0x0f) {
            if (header.at >= objectsEnd)
                return std::nullopt;
            const uchar countMarker = static_cast<uchar>(data[header.at]);
            const int countSize = 1 << (countMarker & 0x0f);
            if ((countMarker & 0xf0) != 0x10 || countSize > 8
                || objectsEnd - header.at - 1 < static_cast<quint64>(countSize))
                return std::nullopt;
            header.count = readBigEndian(data + header.at + 1, countSize);
            header.at += 1 + countSize;
        }
        return header;
    };
    // The references of a container object, or none for a scalar.
    struct Refs {
        quint64 at = 0;
        quint64 count = 0;
        quint64 keys = 0; // the first `keys` references of a dictionary name its keys
        bool container = false;
    };
    auto refsOf = [&](quint64 object) -> std::optional<Refs> {
        const auto header = headerOf(object);
        if (!header)
            return std::nullopt;
        if (header->kind != 0xA && header->kind != 0xC && header->kind != 0xD)
            return Refs{};
        const quint64 perEntry = header->kind == 0xD ? 2 : 1;
        if (header->count > (objectsEnd - header->at) / (perEntry * refSize))
            return std::nullopt;
        return Refs{header->at, header->count * perEntry, header->kind == 0xD ? header->count : 0, true};
    };
    // Keys must be texts without U+0000: libplist aborts on reading such a key.
    auto isUsableKey = [&](quint64 object) {
        const auto header = headerOf(object);
        if (!header || (header->kind != 0x5 && header->kind != 0x6))
            return false;
        const quint64 unit = header->kind == 0x6 ? 2 : 1;
        if (header->count > (objectsEnd - header->at) / unit)
            return false;
        for (quint64 i = 0; i < header->count; ++i) {
            if (readBigEndian(data + header->at + i * unit, static_cast<int>(unit)) == 0)
                return false;
        }
        return true;
    };

    // Kept for the objects reached only: the count the trailer declares is the file's word.
    enum : uchar { Unseen, Open, Done };
    struct Seen {
        uchar state = Unseen;
        int height = 0;        // container levels below and including it
        quint64 expanded = 0;  // values after copying shared objects
    };
    std::unordered_map<quint64, Seen> seen;
    const auto stateOf = [&](quint64 object) {
        const auto it = seen.find(object);
        return it == seen.end() ? uchar(Unseen) : it->second.state;
    };
    const quint64 limit = objectCount + kExtraExpandedValues;

    struct Frame {
        quint64 object;
        Refs refs;
        quint64 next = 0;
        quint64 values = 1;
        int height = 1;
    };
    std::vector<Frame> stack;

    // Enters `object` below the open frames; scalars finish at once.
    auto enter = [&](quint64 object) -> std::optional<Error> {
        const auto refs = refsOf(object);
        if (!refs)
            return Error::Malformed;
        if (!refs->container) {
            seen[object] = Seen{Done, 0, 1};
            return std::nullopt;
        }
        if (stack.size() >= static_cast<size_t>(maximumDepth))
            return Error::TooDeep;
        seen[object].state = Open;
        stack.push_back(Frame{object, *refs});
        return std::nullopt;
    };
    auto addChild = [&](Frame& frame, quint64 child) -> std::optional<Error> {
        const Seen& done = seen[child];
        if (static_cast<int>(stack.size()) + done.height > maximumDepth)
            return Error::TooDeep;
        frame.values += done.expanded;
        frame.height = std::max(frame.height, done.height + 1);
        if (frame.values > limit)
            return Error::TooLarge;
        return std::nullopt;
    };

    if (auto error = enter(topObject))
        return error;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.refs.count) {
            const Frame done = frame;
            stack.pop_back();
            seen[done.object] = Seen{Done, done.height, done.values};
            if (!stack.empty()) {
                if (auto error = addChild(stack.back(), done.object))
                    return error;
            }
            continue;
        }
        const quint64 child = readBigEndian(data + frame.refs.at + frame.next * refSize, refSize);
        ++frame.next;
        const uchar childState = child < objectCount ? stateOf(child) : uchar(Open);
        if (childState == Open) // out of range, or a cycle
            return Error::Malformed;
        if (frame.next <= frame.refs.keys && !isUsableKey(child))
            return Error::Malformed;
        if (childState == Done) {
            if (auto error = addChild(frame, child))
                return error;
            continue;
        }
        const size_t depthBefore = stack.size();
        if (auto error = enter(child))
            return error;
        if (stack.size() == depthBefore) { // a scalar
            if (auto error = addChild(stack.back(), child))
                return error;
        }
    }
    return std::nullopt;
}

// The deepest nesting of arrays and dictionaries libplist could build from `xml`, never lower than
// the parser's own count: opening tags count wherever they appear, closing tags only outside
// comments, CDATA sections, processing instructions and declarations. (libplist recurses when it
// frees a tree, also after a parse error, so a deep document must not reach it.)
int xmlNestingBound(const QByteArray& xml) {
    const QByteArrayView text(xml);
    const qsizetype size = text.size();
    int depth = 0;
    int deepest = 0;
    auto isNameEnd = [&](qsizetype at) {
        if (at >= size)
            return true;
        const char c = text[at];
        return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '<' || c == '>';
    };
    auto countOpeningTags = [&](qsizetype from, qsizetype to) {
        const QByteArrayView region = text.sliced(from, to - from);
        for (QByteArrayView name : {QByteArrayView("<array"), QByteArrayView("<dict")}) {
            for (qsizetype at = region.indexOf(name); at >= 0; at = region.indexOf(name, at + 1)) {
                const qsizetype after = at + name.size();
                if (after >= region.size() || !std::isalnum(static_cast<uchar>(region[after])))
                    deepest = std::max(deepest, ++depth);
            }
        }
    };
    auto endAfter = [&](QByteArrayView marker, qsizetype from) {
        const qsizetype at = text.indexOf(marker, from);
        return at < 0 ? size : at + marker.size();
    };

    qsizetype at = 0;
    while ((at = text.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = text.sliced(at);
        qsizetype end = -1;
        if (rest.startsWith("<!--")) {
            end = endAfter("-->", at + 4);
        } else if (rest.startsWith("<![CDATA[")) {
            end = endAfter("]]>", at + 9);
        } else if (rest.startsWith("<?")) {
            end = endAfter("?>", at + 2);
        } else if (rest.startsWith("<!")) {
            // A declaration ends at its first '>' unless a '[' opens an internal subset first.
            qsizetype close = at + 2;
            while (close < size && text[close] != '>' && text[close] != '[')
                ++close;
            end = close >= size ? size : text[close] == '>' ? close + 1 : endAfter("]>", close);
        }
        if (end >= 0) {
            countOpeningTags(at + 1, end);
            at = end;
            continue;
        }
        // An element tag: its name runs to white space or an angle bracket.
        qsizetype nameEnd = at + 1;
        while (!isNameEnd(nameEnd))
            ++nameEnd;
        const QByteArrayView name = text.sliced(at + 1, nameEnd - at - 1);
        qsizetype close = nameEnd;
        while (close < size && text[close] != '>' && text[close] != '<')
            ++close;
        const bool empty = close < size && text[close] == '>' && text[close - 1] == '/';
        if ((name == "array" || name == "dict") && !empty)
            deepest = std::max(deepest, ++depth);
        else if ((name == "/array" || name == "/dict") && depth > 0)
            --depth;
        at = close < size && text[close] == '>' ? close + 1 : close;
        if (at >= size)
            break;
    }
    return deepest;
}

// Whether `xml` is well-formed XML (in UTF-8) that holds a property list libplist reads as it
// stands. libplist itself passes over broken UTF-8, text after the root, a key without its value
// and numbers with trailing junk, and would hand back a domain with parts lost or changed; a file
// like that is refused whole and kept.
bool isSoundXml(const QByteArray& xml) {
    if (!QByteArrayView(xml).isValidUtf8())
        return false;
    // Control characters are no XML characters, but the writer stores them as they are and the
    // reader takes them back: they stand in for text here. A '*' cannot end a name or a markup
    // declaration, so nothing ill-formed becomes well-formed through it.
    QByteArray checked = xml;
    for (char& c : checked) {
        const auto u = static_cast<uchar>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            c = '*';
    }
    checked.replace("\xEF\xBF\xBE", "***"); // U+FFFE and U+FFFF, also written as they are
    checked.replace("\xEF\xBF\xBF", "***");

    static const QRegularExpression integer(QStringLiteral("^\\s*([+-]?[0-9]+|0[xX][0-9A-Fa-f]+)\\s*$"));
    static const QRegularExpression real(QStringLiteral(
        "^\\s*[+-]?(([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?|[Ii][Nn][Ff]([Ii][Nn][Ii][Tt][Yy])?|[Nn][Aa][Nn])\\s*$"));
    static const QRegularExpression date(QStringLiteral("^\\s*[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z\\s*$"));
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/=\\s]*$"));

    enum class Kind { Plist, Array, Dict, Key, Text, Empty };
    struct Level {
        Kind kind = Kind::Plist;
        QString name; // the reader's own views change with every token
        bool valueDue = false; // a dictionary whose last key has no value yet
        int values = 0;
        QString text;
    };
    std::vector<Level> open;
    bool rootDone = false;
    // Whether a value may stand here, counting it.
    auto placeValue = [&]() {
        if (open.empty()) {
            if (rootDone)
                return false;
            rootDone = true;
            return true;
        }
        Level& parent = open.back();
        switch (parent.kind) {
        case Kind::Plist: return parent.values++ == 0;
        case Kind::Array: return true;
        case Kind::Dict: return std::exchange(parent.valueDue, false);
        default: return false;
        }
    };

    QXmlStreamReader reader(checked);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // libplist expands no declared entities; a document that declares some reads differently.
            if (!reader.entityDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::EntityReference: return false;
        case QXmlStreamReader::StartElement: {
            const QStringView name = reader.name();
            Kind kind;
            if (name == u"plist") {
                if (!open.empty() || rootDone)
                    return false;
                kind = Kind::Plist;
            } else if (name == u"key") {
                if (open.empty() || open.back().kind != Kind::Dict || open.back().valueDue)
                    return false;
                open.back().valueDue = true;
                kind = Kind::Key;
            } else {
                if (name == u"array")
                    kind = Kind::Array;
                else if (name == u"dict")
                    kind = Kind::Dict;
                else if (name == u"true" || name == u"false")
                    kind = Kind::Empty;
                else if (name == u"string" || name == u"integer" || name == u"real" || name == u"date" || name == u"data")
                    kind = Kind::Text;
                else
                    return false;
                if (!placeValue())
                    return false;
            }
            Level level;
            level.kind = kind;
            level.name = name.toString();
            open.push_back(std::move(level));
            break;
        }
        case QXmlStreamReader::Characters: {
            const bool isText = !open.empty() && (open.back().kind == Kind::Text || open.back().kind == Kind::Key);
            if (isText)
                open.back().text += reader.text();
            else if (!reader.isWhitespace())
                return false;
            break;
        }
        case QXmlStreamReader::EndElement: {
            const Level level = std::move(open.back());
            open.pop_back();
            if (level.kind == Kind::Dict && level.valueDue)
                return false;
            if (level.kind == Kind::Plist && level.values != 1)
                return false;
            if (level.kind == Kind::Text) {
                const QRegularExpression* form = level.name == u"integer" ? &integer
                                                 : level.name == u"real"  ? &real
                                                 : level.name == u"date"  ? &date
                                                 : level.name == u"data"  ? &base64
                                                                          : nullptr;
                if (form && !form->match(level.text).hasMatch())
                    return false;
            }
            if (open.empty())
                rootDone = true;
            break;
        }
        default: break;
        }
    }
    return !reader.hasError() && rootDone;
}

// --- libplist nodes and canonical values

// The binary form of one node on its own; libplist's accessors hide the two facts read from it.
QByteArray binaryOf(plist_t node) {
    Node copy(plist_copy(node));
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_bin(copy.get(), &out, &length);
    QByteArray bytes(out, static_cast<qsizetype>(length));
    plist_to_bin_free(out);
    return bytes;
}

// Dates are held as double seconds since 2001, but plist_new_date() takes 32-bit seconds and
// plist_get_date_val() truncates to them; the binary form carries the double whole.
plist_t dateNode(double secondsSince2001) {
    QByteArray bytes("bplist00");
    bytes.append(static_cast<char>(kDateMarker));
    appendBigEndian(bytes, std::bit_cast<quint64>(secondsSince2001), 8);
    const qsizetype tableOffset = bytes.size();
    bytes.append(static_cast<char>(kBinaryHeaderSize)); // the one object starts after the header
    bytes.append(6, '\0');
    bytes.append(static_cast<char>(1)); // offset size
    bytes.append(static_cast<char>(1)); // reference size
    appendBigEndian(bytes, 1, 8);       // objects
    appendBigEndian(bytes, 0, 8);       // top object
    appendBigEndian(bytes, static_cast<quint64>(tableOffset), 8);
    plist_t node = nullptr;
    plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &node);
    return node;
}

std::optional<double> dateSecondsSince2001(plist_t node) {
    const QByteArray bytes = binaryOf(node);
    if (bytes.size() < kBinaryHeaderSize + 9 || static_cast<uchar>(bytes[kBinaryHeaderSize]) != kDateMarker)
        return std::nullopt;
    return std::bit_cast<double>(readBigEndian(bytes.constData() + kBinaryHeaderSize + 1, 8));
}

bool isEncodableText(const QString& text) {
    return !text.contains(QChar(u'\0')) && QStringView(text).isValidUtf16();
}

Node toNode(const QVariant& value, int depth, Error& error) {
    switch (Plist::typeOf(value)) {
    case Plist::Type::Bool: return Node(plist_new_bool(value.toBool() ? 1 : 0));
    case Plist::Type::Int:
        // Stored with the 8-byte width, which libplist writes as a signed number.
        return Node(plist_new_uint(static_cast<uint64_t>(value.toLongLong())));
    case Plist::Type::Double: return Node(plist_new_real(value.toDouble()));
    case Plist::Type::String: {
        const QString text = value.toString();
        if (!isEncodableText(text)) {
            error = Error::InvalidText;
            return nullptr;
        }
        return Node(plist_new_string(text.toUtf8().constData()));
    }
    case Plist::Type::Data: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size())));
    }
    case Plist::Type::Date: {
        const qint64 msecs = value.toDateTime().toMSecsSinceEpoch();
        // Whole seconds, rounded down, as the XML form holds them.
        const qint64 seconds = msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0);
        if (seconds < kFirstSecond || seconds > kLastSecond) {
            error = Error::DateOutOfRange;
            return nullptr;
        }
        Node node(dateNode(static_cast<double>(seconds - kSecondsFrom1970To2001)));
        if (!node)
            error = Error::DateOutOfRange;
        return node;
    }
    case Plist::Type::Array: {
        if (depth > maximumDepth) {
            error = Error::TooDeep;
            return nullptr;
        }
        Node array(plist_new_array());
        for (const QVariant& element : value.toList()) {
            Node child = toNode(element, depth + 1, error);
            if (!child)
                return nullptr;
            plist_array_append_item(array.get(), child.release());
        }
        return array;
    }
    case Plist::Type::Dictionary: {
        if (depth > maximumDepth) {
            error = Error::TooDeep;
            return nullptr;
        }
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (!isEncodableText(it.key())) {
                error = Error::InvalidText;
                return nullptr;
            }
            Node child = toNode(it.value(), depth + 1, error);
            if (!child)
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child.release());
        }
        return dict;
    }
    case Plist::Type::Invalid: break;
    }
    error = Error::UnsupportedType;
    return nullptr;
}

Result<QVariant, Error> fromNode(plist_t node, int depth) {
    using R = Result<QVariant, Error>;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative numbers and unsigned ones above the signed range share these 64 bits; only
        // the unsigned ones are written 16 bytes wide.
        if (value > static_cast<uint64_t>(std::numeric_limits<qint64>::max())) {
            const QByteArray bytes = binaryOf(node);
            if (bytes.size() <= kBinaryHeaderSize || static_cast<uchar>(bytes[kBinaryHeaderSize]) != kEightByteIntMarker)
                return R::failure(Error::IntegerOutOfRange);
        }
        return QVariant(static_cast<qlonglong>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(QString::fromUtf8(text, text ? static_cast<qsizetype>(length) : 0));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QVariant(QByteArray(bytes, bytes ? static_cast<qsizetype>(length) : 0));
    }
    case PLIST_DATE: {
        const std::optional<double> seconds = dateSecondsSince2001(node);
        if (!seconds)
            return R::failure(Error::Malformed);
        const double msecs = std::round((*seconds + kSecondsFrom1970To2001) * 1000.0);
        if (!(msecs >= kFirstSecond * 1000.0 && msecs <= kLastSecond * 1000.0 + 999.0)) // also NaN
            return R::failure(Error::DateOutOfRange);
        return QVariant(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(msecs), Qt::UTC));
    }
    case PLIST_ARRAY: {
        if (depth > maximumDepth)
            return R::failure(Error::TooDeep);
        QVariantList list;
        list.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        std::unique_ptr<void, decltype(&std::free)> iterOwner(iter, &std::free);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item)
                break;
            R element = fromNode(item, depth + 1);
            if (!element)
                return element;
            list.append(std::move(element.value()));
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        if (depth > maximumDepth)
            return R::failure(Error::TooDeep);
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        std::unique_ptr<void, decltype(&std::free)> iterOwner(iter, &std::free);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
            if (!item)
                break;
            if (!key)
                return R::failure(Error::Malformed);
            R element = fromNode(item, depth + 1);
            if (!element)
                return element;
            map.insert(QString::fromUtf8(key), std::move(element.value()));
        }
        return QVariant(map);
    }
    case PLIST_UID: return R::failure(Error::UnsupportedType);
    default: return R::failure(Error::Malformed);
    }
}

// libplist writes years before 1000 without leading zeros, and a raw carriage return would reach
// other XML readers as a line feed.
QByteArray finishXml(QByteArray xml) {
    xml.replace("\r", "&#13;");
    const QByteArrayView open("<date>");
    for (qsizetype at = xml.indexOf(open); at >= 0; at = xml.indexOf(open, at + 1)) {
        const qsizetype start = at + open.size();
        qsizetype end = start;
        while (end < xml.size() && std::isdigit(static_cast<uchar>(xml[end])))
            ++end;
        if (end - start < 4)
            xml.insert(start, QByteArray(4 - (end - start), '0'));
    }
    return xml;
}

} // namespace

bool isBinary(const QByteArray& bytes) { return bytes.startsWith("bplist00"); }

Result<QByteArray, Error> encodeXml(const QVariant& value) {
    using R = Result<QByteArray, Error>;
    const QVariant normalized = Plist::normalized(value);
    Error error = Error::UnsupportedType;
    const Node root = toNode(normalized, 1, error);
    if (!root)
        return R::failure(error);
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &out, &length);
    if (!out)
        return R::failure(Error::UnsupportedType);
    QByteArray xml(out, static_cast<qsizetype>(length));
    plist_to_xml_free(out);
    return finishXml(std::move(xml));
}

Result<QVariant, Error> decode(const QByteArray& bytes) {
    using R = Result<QVariant, Error>;
    if (bytes.isEmpty())
        return R::failure(Error::Malformed);
    if (static_cast<quint64>(bytes.size()) > std::numeric_limits<uint32_t>::max())
        return R::failure(Error::TooLarge);
    // QByteArray keeps a terminating zero after its bytes, which libplist's text scanning relies on.
    plist_t root = nullptr;
    if (isBinary(bytes)) {
        if (const auto error = checkBinaryShape(bytes))
            return R::failure(*error);
        plist_from_bin(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    } else {
        // XML has no form for U+0000, and libplist would cut keys short at it.
        if (bytes.contains('\0'))
            return R::failure(Error::Malformed);
        if (xmlNestingBound(bytes) > maximumDepth)
            return R::failure(Error::TooDeep);
        if (!isSoundXml(bytes))
            return R::failure(Error::Malformed);
        plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
    }
    if (!root)
        return R::failure(Error::Malformed);
    const Node owner(root);
    return fromNode(root, 1);
}

QString describe(Error error) {
    switch (error) {
    case Error::Malformed: return QStringLiteral("not a property list");
    case Error::TooDeep: return QStringLiteral("nested too deeply");
    case Error::TooLarge: return QStringLiteral("too large");
    case Error::UnsupportedType: return QStringLiteral("holds a value of an unsupported type");
    case Error::IntegerOutOfRange: return QStringLiteral("holds an integer beyond the signed 64-bit range");
    case Error::DateOutOfRange: return QStringLiteral("holds a date outside the years 1 to 9999");
    case Error::InvalidText: return QStringLiteral("holds a text with U+0000 or broken UTF-16");
    }
    return {};
}

} // namespace platform::PlistCodec
