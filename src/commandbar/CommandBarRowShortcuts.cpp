#include "commandbar/CommandBarRowShortcuts.h"

#include "commandbar/CommandBarPreferences.h"
#include "shortcuts/QuickToolHotkey.h"

namespace CommandBarRowShortcuts {

Map decode(const std::optional<QString>& stored) {
    Map shortcuts;
    const std::optional<QMap<QString, QString>> texts = CommandBarPreferences::decodeTextObject(stored);
    if (!texts)
        return shortcuts;
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        if (const std::optional<GlobalShortcut> s = GlobalShortcut::fromStorageValue(it.value()))
            shortcuts.insert(it.key(), *s);
    }
    return shortcuts;
}

std::optional<QString> encode(const Map& shortcuts) {
    QMap<QString, QString> texts;
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it)
        texts.insert(it.key(), it.value().storageValue());
    return CommandBarPreferences::encodeTextObject(texts);
}

bool isUsable(const GlobalShortcut& shortcut) { return shortcut.modifiers.rawValue != 0; }

std::optional<QString> key(const GlobalShortcut& shortcut, const Map& shortcuts) {
    for (auto it = shortcuts.begin(); it != shortcuts.end(); ++it) {
        if (it.value() == shortcut)
            return it.key();
    }
    return std::nullopt;
}

bool hasRoom(const QString& rowKey, const Map& shortcuts) {
    return shortcuts.isEmpty() || shortcuts.contains(rowKey) || shortcuts.size() < limit;
}

std::optional<AssignmentIssue> assignmentIssue(const GlobalShortcut& shortcut, const QString& rowKey,
                                               const Map& shortcuts) {
    if (!isUsable(shortcut))
        return Invalid{};
    if (const std::optional<QString> owner = key(shortcut, shortcuts); owner && *owner != rowKey)
        return Occupied{*owner};
    if (!hasRoom(rowKey, shortcuts))
        return Full{};
    return std::nullopt;
}

Map setting(const std::optional<GlobalShortcut>& shortcut, const QString& rowKey, Map shortcuts) {
    if (!shortcut) {
        shortcuts.remove(rowKey);
        return shortcuts;
    }
    for (auto it = shortcuts.begin(); it != shortcuts.end();) {
        if (it.key() != rowKey && it.value() == *shortcut)
            it = shortcuts.erase(it);
        else
            ++it;
    }
    if (!hasRoom(rowKey, shortcuts))
        return shortcuts;
    shortcuts.insert(rowKey, *shortcut);
    return shortcuts;
}

QList<std::pair<QString, quint32>> hotKeySlots(const Map& shortcuts) {
    QList<std::pair<QString, quint32>> assigned;
    for (auto it = shortcuts.begin(); it != shortcuts.end() && assigned.size() < limit; ++it) {
        if (!isUsable(it.value()))
            continue;
        if (const std::optional<quint32> id = QuickToolHotkey::commandBarRowID(static_cast<int>(assigned.size())))
            assigned.append({it.key(), *id});
    }
    return assigned;
}

void PendingAppLaunch::schedule(const QString& rowKey, const Map& shortcuts) {
    const auto it = shortcuts.constFind(rowKey);
    if (it == shortcuts.constEnd())
        m_pending.reset();
    else
        m_pending = Pending{rowKey, *it};
}

std::optional<QString> PendingAppLaunch::take(const Map& shortcuts, bool isAvailable) {
    const std::optional<Pending> pending = std::exchange(m_pending, std::nullopt);
    if (!isAvailable || !pending)
        return std::nullopt;
    const auto it = shortcuts.constFind(pending->key);
    if (it == shortcuts.constEnd() || !(*it == pending->shortcut))
        return std::nullopt;
    return pending->key;
}

} // namespace CommandBarRowShortcuts
