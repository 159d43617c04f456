#pragma once

#include "core/system/GlobalShortcutModifiers.h"

#include <QtCore/QString>
#include <optional>

// A keyboard shortcut: a macOS virtual key code and a set of modifiers. Shortcuts are stored as
// text, "control+option+command:21" (the modifier tokens in member order joined with "+", a
// colon, the key code in decimal); ":120" is a key without modifiers.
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
