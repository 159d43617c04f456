#pragma once

#include "clipboard/ClipboardHistoryColor.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <optional>

enum class ClipboardHistoryEntryKind { text, image, files };

QString storedForm(ClipboardHistoryEntryKind kind);
std::optional<ClipboardHistoryEntryKind> kindFromStoredForm(const QString& form);

// One thing the user copied. Times are seconds since 1 January 2001 UTC, as stored.
struct ClipboardHistoryEntry {
    QUuid id = QUuid::createUuid();
    QString text;
    double copiedAt = 0;
    std::optional<double> pinnedAt;
    ClipboardHistoryEntryKind kind = ClipboardHistoryEntryKind::text;
    QStringList filePaths;
    std::optional<QString> imageFile;
    std::optional<QString> imageHash;
    std::optional<qint64> imageWidth;
    std::optional<qint64> imageHeight;

    // The head of a text that its preview shows.
    static constexpr int previewCharacters = 2000;

    bool operator==(const ClipboardHistoryEntry&) const = default;

    bool isPinned() const { return pinnedAt.has_value(); }
    QStringList fileNames() const;
    // "1920×1080", or empty when a size is missing.
    QString imageDimensionsLabel() const;
    // One line for lists.
    QString preview() const;
    // The menu-bar preview: `imageLabel` stands for an image.
    QString menuBarText(int maxCharacters, const QString& imageLabel) const;
    // What the history search matches.
    QString searchableText(const QString& imageLabel) const;
    // Whether `other` holds the same content (an image without a hash matches nothing).
    bool matchesContent(const ClipboardHistoryEntry& other) const;
    std::optional<ClipboardHistoryColor> color() const;
};

using ClipboardHistoryEntries = QList<ClipboardHistoryEntry>;

// The stored JSON form of entries. Encoding writes no whitespace, escapes the solidus and puts
// UUIDs in upper case, so the bytes are the same on every run.
namespace ClipboardHistoryJSON {

QByteArray encode(const ClipboardHistoryEntry& entry);
// One entry object; none when a required key is missing or a key has the wrong type. `now` is
// the time given to an entry stored without one.
std::optional<ClipboardHistoryEntry> decode(const QJsonObject& object, double now);

struct Decoded {
    ClipboardHistoryEntries entries;
    // Elements that were not entries (dropped).
    int rejected = 0;
    // The data was not a JSON array at all.
    bool unreadable = false;
};
// A stored array: every element that decodes is kept, in order.
Decoded decodeArray(const QByteArray& data, double now);

} // namespace ClipboardHistoryJSON
