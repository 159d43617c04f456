#pragma once

#include "clipboard/ClipboardHistoryEntry.h"
#include "clipboard/ClipboardTextSupport.h"

#include <optional>

// The size rules of the history: what text may be stored, which entries are kept under the
// count limit and the text budget, and how the list is encoded within the file's cap.
// "Characters" are user-perceived characters (grapheme clusters).
namespace ClipboardHistoryEditing {

inline constexpr qsizetype maxCharacters = ClipboardText::maxCharacters;
inline constexpr qint64 maxStoredTextUTF8Bytes = 64LL * 1024 * 1024;
inline constexpr qint64 maxEncodedHistoryBytes = 96LL * 1024 * 1024;
inline constexpr int tooltipCharacters = 200;
inline constexpr int previewCharacters = ClipboardHistoryEntry::previewCharacters;

using ClipboardText::characterCount;
using ClipboardText::isBlank;
using ClipboardText::leadingCharacters;
using ClipboardText::trimmedBlank;

std::optional<QString> storableText(const QString& text);
bool canSave(const QString& original, const QString& draft);

ClipboardHistoryEntries retainedEntries(const ClipboardHistoryEntries& entries, qint64 recentLimit,
                                        qint64 textByteLimit = maxStoredTextUTF8Bytes);
bool preservesPinnedEntries(const ClipboardHistoryEntries& original, const ClipboardHistoryEntries& retained);
bool pinnedEntriesFit(const ClipboardHistoryEntries& entries, qint64 byteLimit = maxEncodedHistoryBytes);

struct EncodedHistory {
    ClipboardHistoryEntries entries;
    QByteArray data;
};
std::optional<EncodedHistory> encodedHistory(const ClipboardHistoryEntries& entries,
                                             qint64 byteLimit = maxEncodedHistoryBytes);
bool canLoadEncodedHistory(std::optional<qint64> byteCount);

} // namespace ClipboardHistoryEditing
