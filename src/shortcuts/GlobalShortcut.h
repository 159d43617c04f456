#pragma once

#include "shortcuts/GlobalShortcutModifiers.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <optional>

struct LiveSystemShortcut;
namespace platform {
class UserDefaults;
} // namespace platform

// A keyboard shortcut: a virtual key code (platform::VirtualKeyCodes) and a set of modifiers.
// Shortcuts are stored as text, "control+option+command:21" (the modifier tokens in member order
// joined with "+", a colon, the key code in decimal); ":120" is a key without modifiers.
//
// The label of a key comes from a fixed table for keys such as Return and the arrows, else from
// the user's keyboard layout (KeyboardLayoutLabels), else from the US layout.
struct GlobalShortcut {
    qint64 keyCode = 0;
    GlobalShortcutModifiers modifiers;

    // Modifiers outside the four members are dropped.
    constexpr GlobalShortcut(qint64 keyCode, GlobalShortcutModifiers modifiers)
        : keyCode(keyCode), modifiers(modifiers & GlobalShortcutModifiers::validMask) {}

    constexpr bool operator==(const GlobalShortcut&) const = default;

    QString storageValue() const;
    // Reads a storage text. With `requiringModifier` the shortcut must be valid (isValid()); without,
    // it needs only a usable key code that has a label. Anything else is refused: a missing colon,
    // a key part that is not entirely a decimal number, a modifier token that is not exactly one
    // of the four.
    static std::optional<GlobalShortcut> fromStorageValue(QStringView text, bool requiringModifier = true);

    // 0 through 65535.
    static constexpr qint64 keyCodeRangeLower = 0;
    static constexpr qint64 keyCodeRangeUpper = 65535;

    bool hasUsableKeyCode() const { return keyCode >= keyCodeRangeLower && keyCode <= keyCodeRangeUpper; }
    bool hasPrintableKey() const;
    // A usable key with a label, and a primary modifier unless the key is F1 to F20.
    bool isValid() const;

    // The stored shortcut under `key` when it reads (a modifier required), else `fallback`.
    static GlobalShortcut saved(const QString& key, GlobalShortcut fallback, const platform::UserDefaults& defaults);
    // Delete or Forward Delete without control, option or command: a recorder clears its shortcut.
    static bool clearsShortcut(qint64 keyCode, GlobalShortcutModifiers modifiers);

    // F1 to F20, Help, Home, End, Page Up, Page Down, Forward Delete and the arrows (30).
    static const QSet<qint64>& functionKeys();
    // F1 to F20: the keys that may stand alone.
    static const QSet<qint64>& standaloneFunctionKeys();
    // The keypad's keys, with the four arrows (22).
    static const QSet<qint64>& numericPadKeys();
    // The US layout's label of key codes 0 to 50 (none for 36, 48, 49, which are special keys).
    static std::optional<QString> fallbackAnsiKeyLabel(qint64 keyCode);
    // The label of the key in the user's layout, from the cache; derived on a miss on the main
    // thread only. No special keys and no US fallback here.
    static std::optional<QString> layoutKeyLabel(qint64 keyCode, bool usesCommand, bool usesShift, bool capsLockOn);

    // The modifier caps and the key label: "Ctrl+Alt+Super+K", "Ctrl+Alt+←", "F2"; "Key 93" for a key without a label.
    QString displayString() const;
    // One element per modifier cap, then the key label.
    QStringList keyCaps() const;
    // "<source label> + <key>" when the super key's chord is exactly this shortcut's modifiers.
    std::optional<QString> superKeyAlternative(const QString& sourceLabel, GlobalShortcutModifiers superKeyModifiers) const;

    // The form handed to the hot-key service: the key code (0 when it does not fit in 32 bits;
    // callers check hasUsableKeyCode() first) and the modifier bits.
    quint32 hotKeyCode() const;
    quint32 hotKeyModifiers() const { return static_cast<quint32>(modifiers.rawValue); }
    // The secondary-function (fn) flag of a key event.
    static constexpr quint64 functionKeyFlag = 0x800000;
    // Event flags for a posted key event: the modifiers' flags, plus fn for function keys and the
    // keypad flag (0x200000) for keypad keys.
    quint64 syntheticEventFlags() const;
    // Command-V alone.
    bool isStandardPasteCommand() const;

    // An observed key event: its key code, its event flags and the text it types.
    struct KeyEvent {
        qint64 keyCode = 0;
        quint64 flags = 0;
        QString characters;
    };
    // Same key, every modifier of the shortcut held, and no other modifier except the tolerated
    // ones (and shift, when allowed and the shortcut has none).
    bool matches(const KeyEvent& event, bool allowingExtraShift = false, GlobalShortcutModifiers tolerating = {}) const;
    // Whichever key types this shortcut's one-character label, with its modifiers held; extra
    // option and shift (and tolerated modifiers) allowed.
    bool matchesByCharacter(const KeyEvent& event, GlobalShortcutModifiers tolerating = {}) const;
    bool requiredModifiersHeld(quint64 flags) const { return GlobalShortcutModifiers::fromCGFlags(flags).contains(modifiers); }
    // Without shift of its own, a held shift can mean "backwards".
    bool shiftIsNavigationModifier() const { return !modifiers.contains(GlobalShortcutModifiers::shift); }

    // The desktop's own shortcuts: whether an enabled one has this key and exactly these modifiers.
    static bool matchesLiveSystemShortcut(const GlobalShortcut& shortcut, const QList<LiveSystemShortcut>& entries);
    // The same over a stored copy of the table, as written by a desktop that keeps one: id text to
    // {"enabled", "value": {"type": "standard", "parameters": [character, key code, flags]}}.
    static bool matchesSystemShortcut(const GlobalShortcut& shortcut, const std::optional<QVariantMap>& symbolicHotKeys);
    // The stored copy; none here, where the desktop keeps its table only live.
    static std::optional<QVariantMap> systemSymbolicHotKeys();
    using SymbolicHotKeysSupplier = std::function<std::optional<QVariantMap>()>;
    // The live table without the `permitted` ids when it has entries, else the stored copy
    // (read only then) without them.
    static bool conflictsWithSystemShortcut(const GlobalShortcut& shortcut,
                                            const std::optional<QList<LiveSystemShortcut>>& liveEntries,
                                            const SymbolicHotKeysSupplier& symbolicHotKeys,
                                            const QSet<qint32>& permitted);

    // The feature defaults.
    static const GlobalShortcut keepAwakeDefault;
    static const GlobalShortcut shelfDefault;
    static const GlobalShortcut switcherDefault;
    static const GlobalShortcut switcherWindowDefault;
    static const GlobalShortcut clipboardDefault;
    static const GlobalShortcut soundOutputSwitcherDefault;
    static const GlobalShortcut displayBrightnessDecreaseDefault;
    static const GlobalShortcut displayBrightnessIncreaseDefault;
    static const GlobalShortcut keyboardBrightnessDecreaseDefault;
    static const GlobalShortcut keyboardBrightnessIncreaseDefault;
    static const GlobalShortcut windowLayoutLeftDefault;
    static const GlobalShortcut windowLayoutRightDefault;
    static const GlobalShortcut windowLayoutTopDefault;
    static const GlobalShortcut windowLayoutBottomDefault;
    static const GlobalShortcut windowLayoutTopLeftDefault;
    static const GlobalShortcut windowLayoutTopRightDefault;
    static const GlobalShortcut windowLayoutBottomLeftDefault;
    static const GlobalShortcut windowLayoutBottomRightDefault;
    static const GlobalShortcut windowLayoutMaximizeDefault;
    static const GlobalShortcut windowLayoutCenterDefault;
    static const GlobalShortcut windowLayoutRestoreDefault;
    static const GlobalShortcut windowLayoutLeftThirdDefault;
    static const GlobalShortcut windowLayoutCenterThirdDefault;
    static const GlobalShortcut windowLayoutRightThirdDefault;
    static const GlobalShortcut windowLayoutLeftTwoThirdsDefault;
    static const GlobalShortcut windowLayoutRightTwoThirdsDefault;
    static const GlobalShortcut windowLayoutNextDisplayDefault;
    static const GlobalShortcut windowDirectionalDefault;
    static const GlobalShortcut pointerNextDisplayDefault;
    static const GlobalShortcut pastePlainDefault;
    static const GlobalShortcut finderRenameDefault;
    static const GlobalShortcut colorPickerDefault;
    static const GlobalShortcut screenOCRDefault;
    static const GlobalShortcut micMuteDefault;
    static const GlobalShortcut cameraPreviewDefault;
    static const GlobalShortcut quickLauncherDefault;
    static const GlobalShortcut screenshotDefault;
    static const GlobalShortcut screenshotFullScreenDefault;
    static const GlobalShortcut screenshotLastCaptureDefault;
    static const GlobalShortcut recentCapturesDefault;
    static const GlobalShortcut screenshotClipboardDefault;
    static const GlobalShortcut radialMenuDefault;
    static const GlobalShortcut scratchpadDefault;
    static const GlobalShortcut snippetLibraryDefault;
    static const GlobalShortcut commandBarDefault;
    static const GlobalShortcut screenRecorderDefault;

private:
    static constexpr GlobalShortcutModifiers controlOption =
        GlobalShortcutModifiers::control | GlobalShortcutModifiers::option;
    static constexpr GlobalShortcutModifiers controlOptionCommand = controlOption | GlobalShortcutModifiers::command;

    std::optional<QString> keyLabel() const;
};

inline constexpr GlobalShortcut GlobalShortcut::keepAwakeDefault{40, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::shelfDefault{2, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::switcherDefault{48, GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::switcherWindowDefault{50, GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::clipboardDefault{9, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::soundOutputSwitcherDefault{1, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::displayBrightnessDecreaseDefault{
    27, GlobalShortcutModifiers::shift | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::displayBrightnessIncreaseDefault{
    24, GlobalShortcutModifiers::shift | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::keyboardBrightnessDecreaseDefault{
    27, GlobalShortcutModifiers::option | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::keyboardBrightnessIncreaseDefault{
    24, GlobalShortcutModifiers::option | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutLeftDefault{123, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutRightDefault{124, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutTopDefault{126, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutBottomDefault{125, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutTopLeftDefault{32, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutTopRightDefault{34, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutBottomLeftDefault{38, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutBottomRightDefault{40, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutMaximizeDefault{36, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutCenterDefault{8, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutRestoreDefault{15, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutLeftThirdDefault{2, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutCenterThirdDefault{3, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutRightThirdDefault{5, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutLeftTwoThirdsDefault{14, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutRightTwoThirdsDefault{17, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::windowLayoutNextDisplayDefault{124, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::windowDirectionalDefault{49, controlOption};
inline constexpr GlobalShortcut GlobalShortcut::pointerNextDisplayDefault{6, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::pastePlainDefault{
    9, GlobalShortcutModifiers::option | GlobalShortcutModifiers::shift | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::finderRenameDefault{120, GlobalShortcutModifiers{}};
inline constexpr GlobalShortcut GlobalShortcut::colorPickerDefault{8, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::screenOCRDefault{17, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::micMuteDefault{46, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::cameraPreviewDefault{13, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::quickLauncherDefault{
    9, GlobalShortcutModifiers::control | GlobalShortcutModifiers::command};
inline constexpr GlobalShortcut GlobalShortcut::screenshotDefault{21, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::screenshotFullScreenDefault{20, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::screenshotLastCaptureDefault{14, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::recentCapturesDefault{4, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::screenshotClipboardDefault{35, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::radialMenuDefault{49, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::scratchpadDefault{45, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::snippetLibraryDefault{37, controlOptionCommand};
inline constexpr GlobalShortcut GlobalShortcut::commandBarDefault{49, GlobalShortcutModifiers::option};
inline constexpr GlobalShortcut GlobalShortcut::screenRecorderDefault{23, controlOptionCommand};

// One of the desktop's own shortcuts as it is set now.
struct LiveSystemShortcut {
    qint32 id = 0;
    GlobalShortcut shortcut{0, {}};
    bool enabled = false;
    bool requiresFunctionKey = false; // the value carries the fn flag (0x800000)

    LiveSystemShortcut() = default;
    LiveSystemShortcut(qint32 id, GlobalShortcut shortcut, bool enabled, bool requiresFunctionKey)
        : id(id), shortcut(shortcut), enabled(enabled), requiresFunctionKey(requiresFunctionKey) {}
    // From a key code and raw event flags.
    LiveSystemShortcut(qint32 id, qint64 keyCode, quint64 flags, bool enabled);

    bool operator==(const LiveSystemShortcut&) const = default;
};
