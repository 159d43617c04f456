#include "input/InputSourceSelection.h"

#include "platform/input/KeyboardLayout.h"

namespace InputSourceSelection {

QList<Snapshot> snapshots(const platform::KeyboardLayout& keyboard) {
    QList<Snapshot> result;
    // Every XKB group is a keyboard layout; input methods sit outside the keyboard.
    for (const platform::KeyboardLayout::Group& group : keyboard.groups())
        result.append(Snapshot{group.id, true, group.isAsciiCapable});
    return result;
}

std::optional<QString> currentSourceID(const platform::KeyboardLayout& keyboard) {
    const auto index = keyboard.currentGroup();
    const auto groups = keyboard.groups();
    if (!index || *index < 0 || *index >= groups.size() || groups.at(*index).id.isEmpty())
        return std::nullopt;
    return groups.at(*index).id;
}

bool select(platform::KeyboardLayout& keyboard, const QString& sourceID) {
    const auto groups = keyboard.groups();
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).id == sourceID)
            return keyboard.selectGroup(static_cast<int>(i));
    }
    return false;
}

std::optional<QString> asciiLayoutID(const std::optional<QString>& currentID, const QList<Snapshot>& snapshots) {
    if (currentID) {
        const auto current = std::find_if(snapshots.begin(), snapshots.end(),
                                          [&](const Snapshot& s) { return s.id == *currentID; });
        if (current != snapshots.end() && current->isLayout && current->isASCIICapable)
            return std::nullopt;
    }
    const auto ascii =
        std::find_if(snapshots.begin(), snapshots.end(), [](const Snapshot& s) { return s.isLayout && s.isASCIICapable; });
    if (ascii == snapshots.end())
        return std::nullopt;
    return ascii->id;
}

} // namespace InputSourceSelection
