#pragma once

#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QString>
#include <optional>

// The key rules of the shortcut recorder: what one key press or one change of the held modifiers
// does to a recording, and the recorder's title.
namespace ShortcutRecorderSupport {

enum class KeyOutcome {
    cancel,         // Escape without control, option or command: the recording ends, nothing is reported
    clear,          // Delete or Forward Delete where the owner clears: the recording ends, then the owner clears
    ignore,         // a clear key where the owner cannot clear: the recording goes on
    accept,         // the shortcut is taken: the recording ends, then the owner hears of it
    refuse,         // a beep and the owner's refusal; the recording goes on
    refuseSilently, // the same without the beep (fn held with a key that has no fn of its own)
};

struct KeyDecision {
    KeyOutcome outcome;
    // The shortcut the press forms, for accept.
    std::optional<GlobalShortcut> shortcut;
    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

// One key press during a recording, with its modifiers and its event flags. `requiresModifier`:
// the shortcut needs a primary modifier unless its key is F1 to F20; without it, any key with a
// label will do.
KeyDecision decide(qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 flags, bool requiresModifier,
                   bool canClear);

struct HeldModifiers {
    // A primary modifier is held and no key has come yet.
    bool awaitingKey = false;
    // Everything was let go without a key: the owner hears that nothing was captured.
    bool reportNotCaptured = false;
    friend bool operator==(const HeldModifiers&, const HeldModifiers&) = default;
};

// The held modifiers changed to `held` during a recording.
HeldModifiers modifiersChanged(GlobalShortcutModifiers held, bool awaitingKey);

// While recording the waiting title; else the empty title when there is one, else the shortcut.
QString title(bool recording, const QString& waitingTitle, const std::optional<QString>& emptyTitle,
              const GlobalShortcut& shortcut);

} // namespace ShortcutRecorderSupport
