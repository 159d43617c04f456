#include "clipboard/ClipboardHistoryEditing.h"

#include <QtCore/QSet>

namespace ClipboardHistoryEditing {

namespace {

qint64 textCost(const ClipboardHistoryEntry& entry) {
    if (entry.kind != ClipboardHistoryEntryKind::text)
        return 0;
    return entry.text.toUtf8().size();
}

} // namespace

std::optional<QString> storableText(const QString& text) {
    if (isBlank(text) || characterCount(text) > maxCharacters)
        return std::nullopt;
    return text;
}

bool canSave(const QString& original, const QString& draft) {
    return draft != original && storableText(draft).has_value();
}

ClipboardHistoryEntries retainedEntries(const ClipboardHistoryEntries& entries, qint64 recentLimit,
                                        qint64 textByteLimit) {
    qint64 budget = std::max<qint64>(0, textByteLimit);
    ClipboardHistoryEntries pinned;
    ClipboardHistoryEntries recent;
    for (const ClipboardHistoryEntry& entry : entries) {
        if (!entry.isPinned())
            continue;
        const qint64 cost = textCost(entry);
        if (cost <= budget) {
            budget -= cost;
            pinned << entry;
        }
    }
    for (const ClipboardHistoryEntry& entry : entries) {
        if (entry.isPinned())
            continue;
        if (recentLimit >= 1 && recent.size() >= recentLimit)
            break;
        const qint64 cost = textCost(entry);
        if (cost <= budget) {
            budget -= cost;
            recent << entry;
        }
    }
    return pinned + recent;
}

bool preservesPinnedEntries(const ClipboardHistoryEntries& original, const ClipboardHistoryEntries& retained) {
    QSet<QUuid> ids;
    for (const ClipboardHistoryEntry& entry : retained)
        ids.insert(entry.id);
    for (const ClipboardHistoryEntry& entry : original) {
        if (entry.isPinned() && !ids.contains(entry.id))
            return false;
    }
    return true;
}

bool pinnedEntriesFit(const ClipboardHistoryEntries& entries, qint64 byteLimit) {
    qint64 estimate = 0;
    for (const ClipboardHistoryEntry& entry : entries) {
        if (!entry.isPinned())
            continue;
        estimate += 512 + entry.text.toUtf8().size();
        if (entry.imageFile)
            estimate += entry.imageFile->toUtf8().size();
        for (const QString& path : entry.filePaths)
            estimate += path.toUtf8().size() + 3;
    }
    if ((byteLimit - 2) / 6 >= estimate)
        return true;
    qint64 total = 2;
    bool first = true;
    for (const ClipboardHistoryEntry& entry : entries) {
        if (!entry.isPinned())
            continue;
        total += ClipboardHistoryJSON::encode(entry).size() + (first ? 0 : 1);
        first = false;
        if (total > byteLimit)
            return false;
    }
    return true;
}

std::optional<EncodedHistory> encodedHistory(const ClipboardHistoryEntries& entries, qint64 byteLimit) {
    if (byteLimit < 2)
        return std::nullopt;
    EncodedHistory result;
    QList<QByteArray> kept;
    qint64 total = 2;
    const auto consider = [&](const ClipboardHistoryEntry& entry) {
        QByteArray bytes = ClipboardHistoryJSON::encode(entry);
        const qint64 cost = bytes.size() + (kept.isEmpty() ? 0 : 1);
        if (total + cost > byteLimit)
            return;
        total += cost;
        kept << std::move(bytes);
        result.entries << entry;
    };
    for (const ClipboardHistoryEntry& entry : entries) {
        if (entry.isPinned())
            consider(entry);
    }
    for (const ClipboardHistoryEntry& entry : entries) {
        if (!entry.isPinned())
            consider(entry);
    }
    result.data.reserve(total);
    result.data += '[';
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i > 0)
            result.data += ',';
        result.data += kept[i];
    }
    result.data += ']';
    return result;
}

bool canLoadEncodedHistory(std::optional<qint64> byteCount) {
    return byteCount && *byteCount >= 0 && *byteCount <= maxEncodedHistoryBytes;
}

} // namespace ClipboardHistoryEditing
