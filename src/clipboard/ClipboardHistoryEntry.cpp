#include "clipboard/ClipboardHistoryEntry.h"

#include "clipboard/ClipboardTextSupport.h"
#include "clipboard/ClipboardImageSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QJsonValue>
#include <charconv>
#include <cmath>

QString storedForm(ClipboardHistoryEntryKind kind) {
    switch (kind) {
    case ClipboardHistoryEntryKind::text:
        return QStringLiteral("text");
    case ClipboardHistoryEntryKind::image:
        return QStringLiteral("image");
    case ClipboardHistoryEntryKind::files:
        return QStringLiteral("files");
    }
    return {};
}

std::optional<ClipboardHistoryEntryKind> kindFromStoredForm(const QString& form) {
    for (auto kind : {ClipboardHistoryEntryKind::text, ClipboardHistoryEntryKind::image, ClipboardHistoryEntryKind::files}) {
        if (storedForm(kind) == form)
            return kind;
    }
    return std::nullopt;
}

QStringList ClipboardHistoryEntry::fileNames() const {
    QStringList names;
    names.reserve(filePaths.size());
    for (const QString& path : filePaths)
        names << QFileInfo(path).fileName();
    return names;
}

QString ClipboardHistoryEntry::imageDimensionsLabel() const {
    if (!imageWidth || !imageHeight)
        return {};
    return QString::number(*imageWidth) + QChar(0x00D7) + QString::number(*imageHeight);
}

QString ClipboardHistoryEntry::preview() const {
    switch (kind) {
    case ClipboardHistoryEntryKind::image:
        return imageDimensionsLabel();
    case ClipboardHistoryEntryKind::files:
        return fileNames().join(QStringLiteral(", "));
    case ClipboardHistoryEntryKind::text:
        break;
    }
    const QString head = ClipboardText::leadingCharacters(text, previewCharacters);
    QString line = head;
    line.replace(QChar(0x0A), QChar(0x20)).replace(QChar(0x09), QChar(0x20));
    line = ClipboardText::trimmedBlank(line);
    if (line.isEmpty())
        line = head;
    if (head.size() < text.size())
        line += QChar(0x2026);
    return line;
}

QString ClipboardHistoryEntry::menuBarText(int maxCharacters, const QString& imageLabel) const {
    QString result;
    if (kind == ClipboardHistoryEntryKind::image) {
        result = imageLabel + QStringLiteral(" \u00B7 ") + imageDimensionsLabel();
    } else {
        // Split at every line break, empty pieces dropped, joined by single spaces.
        const QStringList pieces = ClipboardText::piecesBetween(preview(), [](QChar ch) {
            const char16_t u = ch.unicode();
            return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
        });
        result = pieces.join(QLatin1Char(' '));
    }
    const QString head = ClipboardText::leadingCharacters(result, maxCharacters);
    if (head.size() < result.size())
        return head + QChar(0x2026);
    return result;
}

QString ClipboardHistoryEntry::searchableText(const QString& imageLabel) const {
    switch (kind) {
    case ClipboardHistoryEntryKind::text:
        return text;
    case ClipboardHistoryEntryKind::image:
        return imageLabel + QStringLiteral(" png ") + imageDimensionsLabel();
    case ClipboardHistoryEntryKind::files:
        break;
    }
    const QString names = fileNames().join(QLatin1Char(' '));
    for (const QString& path : filePaths) {
        if (ClipboardHistoryImageSupport::isImageFileName(path))
            return imageLabel + QLatin1Char(' ') + names;
    }
    return names;
}

bool ClipboardHistoryEntry::matchesContent(const ClipboardHistoryEntry& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case ClipboardHistoryEntryKind::text:
        return text == other.text;
    case ClipboardHistoryEntryKind::image:
        return imageHash && other.imageHash && *imageHash == *other.imageHash;
    case ClipboardHistoryEntryKind::files:
        return filePaths == other.filePaths;
    }
    return false;
}

std::optional<ClipboardHistoryColor> ClipboardHistoryEntry::color() const {
    if (kind != ClipboardHistoryEntryKind::text)
        return std::nullopt;
    return ClipboardHistoryColor::fromText(text);
}

namespace ClipboardHistoryJSON {

namespace {

void appendString(QByteArray& out, const QString& value) {
    out += '"';
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendNumber(QByteArray& out, double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr - digits);
}

void appendKey(QByteArray& out, const char* key, bool first = false) {
    if (!first)
        out += ',';
    out += '"';
    out += key;
    out += "\":";
}

} // namespace

QByteArray encode(const ClipboardHistoryEntry& entry) {
    QByteArray out;
    out.reserve(entry.text.size() + 160);
    out += '{';
    appendKey(out, "id", true);
    appendString(out, entry.id.toString(QUuid::WithoutBraces).toUpper());
    appendKey(out, "text");
    appendString(out, entry.text);
    appendKey(out, "copiedAt");
    appendNumber(out, entry.copiedAt);
    if (entry.pinnedAt) {
        appendKey(out, "pinnedAt");
        appendNumber(out, *entry.pinnedAt);
    }
    appendKey(out, "kind");
    appendString(out, storedForm(entry.kind));
    appendKey(out, "filePaths");
    out += '[';
    for (qsizetype i = 0; i < entry.filePaths.size(); ++i) {
        if (i > 0)
            out += ',';
        appendString(out, entry.filePaths[i]);
    }
    out += ']';
    if (entry.imageFile) {
        appendKey(out, "imageFile");
        appendString(out, *entry.imageFile);
    }
    if (entry.imageHash) {
        appendKey(out, "imageHash");
        appendString(out, *entry.imageHash);
    }
    if (entry.imageWidth) {
        appendKey(out, "imageWidth");
        out += QByteArray::number(*entry.imageWidth);
    }
    if (entry.imageHeight) {
        appendKey(out, "imageHeight");
        out += QByteArray::number(*entry.imageHeight);
    }
    out += '}';
    return out;
}

namespace {

// A key that is absent or null reads as its default; a present key of another type fails.
bool present(const QJsonObject& object, const char* key, QJsonValue& value) {
    value = object.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

std::optional<qint64> integer(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace

std::optional<ClipboardHistoryEntry> decode(const QJsonObject& object, double now) {
    ClipboardHistoryEntry entry;
    entry.copiedAt = now;
    QJsonValue value;
    if (present(object, "id", value)) {
        const QUuid id = value.isString() ? QUuid::fromString(value.toString()) : QUuid();
        // A UUID is 36 characters exactly; braces and other forms are no UUID here.
        if (id.isNull() || value.toString().size() != 36)
            return std::nullopt;
        entry.id = id;
    }
    if (!present(object, "text", value) || !value.isString())
        return std::nullopt;
    entry.text = value.toString();
    if (present(object, "copiedAt", value)) {
        if (!value.isDouble())
            return std::nullopt;
        entry.copiedAt = value.toDouble();
    }
    if (present(object, "pinnedAt", value)) {
        if (!value.isDouble())
            return std::nullopt;
        entry.pinnedAt = value.toDouble();
    }
    if (present(object, "kind", value)) {
        const std::optional<ClipboardHistoryEntryKind> kind =
            value.isString() ? kindFromStoredForm(value.toString()) : std::nullopt;
        if (!kind)
            return std::nullopt;
        entry.kind = *kind;
    }
    if (present(object, "filePaths", value)) {
        if (!value.isArray())
            return std::nullopt;
        for (const QJsonValue& path : value.toArray()) {
            if (!path.isString())
                return std::nullopt;
            entry.filePaths << path.toString();
        }
    }
    for (auto [key, field] : {std::pair{"imageFile", &entry.imageFile}, std::pair{"imageHash", &entry.imageHash}}) {
        if (present(object, key, value)) {
            if (!value.isString())
                return std::nullopt;
            *field = value.toString();
        }
    }
    for (auto [key, field] : {std::pair{"imageWidth", &entry.imageWidth}, std::pair{"imageHeight", &entry.imageHeight}}) {
        if (present(object, key, value)) {
            const std::optional<qint64> n = integer(value);
            if (!n)
                return std::nullopt;
            *field = n;
        }
    }
    return entry;
}

Decoded decodeArray(const QByteArray& data, double now) {
    Decoded decoded;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        decoded.unreadable = true;
        return decoded;
    }
    const QJsonArray array = document.array();
    decoded.entries.reserve(array.size());
    for (const QJsonValue& element : array) {
        std::optional<ClipboardHistoryEntry> entry =
            element.isObject() ? decode(element.toObject(), now) : std::nullopt;
        if (entry)
            decoded.entries << std::move(*entry);
        else
            ++decoded.rejected;
    }
    return decoded;
}

} // namespace ClipboardHistoryJSON
