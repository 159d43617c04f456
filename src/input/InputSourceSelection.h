#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace platform {
class KeyboardLayout;
}

// The keyboard's layouts as input sources: the command bar switches to a layout that types ASCII
// for its own typing and back afterwards; the super key can step to the next source. Every failure
// is quiet: no layouts, a refused switch, a missing property read as empty or false.
namespace InputSourceSelection {

struct Snapshot {
    QString id;             // "us", "de(nodeadkeys)"
    bool isLayout = false;  // a keyboard layout, not an input method
    bool isASCIICapable = false;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// One per layout the user can switch to, in the keyboard's order.
QList<Snapshot> snapshots(const platform::KeyboardLayout& keyboard);
std::optional<QString> currentSourceID(const platform::KeyboardLayout& keyboard);
// Switches to the first source with that id; false when there is none or the switch failed.
bool select(platform::KeyboardLayout& keyboard, const QString& sourceID);
// The layout to switch to for ASCII typing: none when the current source already is an
// ASCII-capable layout, else the first ASCII-capable layout, if any.
std::optional<QString> asciiLayoutID(const std::optional<QString>& currentID, const QList<Snapshot>& snapshots);

} // namespace InputSourceSelection
