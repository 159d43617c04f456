#pragma once

#include "platform/input/GlobalHotkeys.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

class SystemShortcutTakeover;

// One system-wide hot-key slot of a feature, with a fixed id under the family signature "QUQT".
// A registered slot claims its shortcut's settings key in the take-over; a press runs the slot's
// action on a later turn of the main loop, never inside the event handling. Main thread only.
//
// Ids: 10 paste as plain text, 12 microphone mute, 14 quick launcher, 16 camera preview,
// 18 scratchpad, 19 snippet library, 20 command bar, 21 recent captures, 22-24 screenshot (last
// capture, full screen, clipboard), 25-28 capture tools (screenshot, recording, text, colour),
// 57-60 brightness, 80 pointer to the next display, 200 + n command-bar rows, 1700 + j radial-menu
// profiles.
class QuickToolHotkey {
public:
    static constexpr quint32 signature = platform::GlobalHotkeys::signature("QUQT");
    static constexpr quint32 commandBarRowBase = 200;
    static constexpr quint32 radialMenuProfileBase = 1700;
    // Row slots stop short of the radial-menu ids.
    static constexpr int commandBarRowLimit = static_cast<int>(radialMenuProfileBase - commandBarRowBase);

    // The id of the n-th usable command-bar row shortcut; none past the limit, which the command
    // bar reports as a failed registration.
    static std::optional<quint32> commandBarRowID(int n);
    static quint32 radialMenuProfileID(int j) { return radialMenuProfileBase + static_cast<quint32>(j); }

    // Services default to the platform's hot keys and the shared take-over.
    explicit QuickToolHotkey(quint32 id, platform::GlobalHotkeys* hotkeys = nullptr,
                             SystemShortcutTakeover* takeover = nullptr);
    ~QuickToolHotkey();
    QuickToolHotkey(const QuickToolHotkey&) = delete;
    QuickToolHotkey& operator=(const QuickToolHotkey&) = delete;

    quint32 hotKeyID() const { return m_id; }
    std::optional<GlobalShortcut> registeredShortcut() const { return m_registeredShortcut; }
    std::optional<QString> claimedKey() const { return m_claimedKey; }

    // Makes the registration match: registered with `shortcut` under `storageKey` when enabled,
    // none otherwise. True when it now is as asked; false when registration failed (a key code
    // with no key, a combination held by another program or by another of our slots).
    bool sync(bool enabled, const GlobalShortcut& shortcut, const QString& storageKey);
    void unregister();
    // Every slot; only while a shortcut is recorded. Slots keep their actions.
    static void unregisterAll();

    std::function<void()> onPress;

private:
    void connectHandler();

    quint32 m_id;
    platform::GlobalHotkeys* m_hotkeys;
    SystemShortcutTakeover* m_takeover;
    std::optional<platform::GlobalHotkeys::Handle> m_handle;
    std::optional<GlobalShortcut> m_registeredShortcut;
    std::optional<QString> m_claimedKey;
};
