#include "platform/input/SimKeyboardLayout.h"
#include "platform/input/XkbLayout.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/KeyboardLayoutLabels.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
constexpr M controlOption = M::control | M::option;
constexpr M controlOptionCommand = controlOption | M::command;
} // namespace

TEST(GlobalShortcut, NamedDefaultsWriteTheirTextAndReadBack) {
    const struct {
        GlobalShortcut shortcut;
        const char* text;
    } cases[] = {
        {GlobalShortcut::keepAwakeDefault, "control+option+command:40"},
        {GlobalShortcut::shelfDefault, "control+option+command:2"},
        {GlobalShortcut::switcherDefault, "command:48"},
        {GlobalShortcut::switcherWindowDefault, "command:50"},
        {GlobalShortcut::clipboardDefault, "control+option+command:9"},
        {GlobalShortcut::soundOutputSwitcherDefault, "control+option+command:1"},
        {GlobalShortcut::displayBrightnessDecreaseDefault, "shift+command:27"},
        {GlobalShortcut::displayBrightnessIncreaseDefault, "shift+command:24"},
        {GlobalShortcut::keyboardBrightnessDecreaseDefault, "option+command:27"},
        {GlobalShortcut::keyboardBrightnessIncreaseDefault, "option+command:24"},
        {GlobalShortcut::windowLayoutLeftDefault, "control+option:123"},
        {GlobalShortcut::windowLayoutRightDefault, "control+option:124"},
        {GlobalShortcut::windowLayoutTopDefault, "control+option:126"},
        {GlobalShortcut::windowLayoutBottomDefault, "control+option:125"},
        {GlobalShortcut::windowLayoutTopLeftDefault, "control+option:32"},
        {GlobalShortcut::windowLayoutTopRightDefault, "control+option:34"},
        {GlobalShortcut::windowLayoutBottomLeftDefault, "control+option:38"},
        {GlobalShortcut::windowLayoutBottomRightDefault, "control+option:40"},
        {GlobalShortcut::windowLayoutMaximizeDefault, "control+option:36"},
        {GlobalShortcut::windowLayoutCenterDefault, "control+option:8"},
        {GlobalShortcut::windowLayoutRestoreDefault, "control+option:15"},
        {GlobalShortcut::windowLayoutLeftThirdDefault, "control+option:2"},
        {GlobalShortcut::windowLayoutCenterThirdDefault, "control+option:3"},
        {GlobalShortcut::windowLayoutRightThirdDefault, "control+option:5"},
        {GlobalShortcut::windowLayoutLeftTwoThirdsDefault, "control+option:14"},
        {GlobalShortcut::windowLayoutRightTwoThirdsDefault, "control+option:17"},
        {GlobalShortcut::windowLayoutNextDisplayDefault, "control+option+command:124"},
        {GlobalShortcut::windowDirectionalDefault, "control+option:49"},
        {GlobalShortcut::pointerNextDisplayDefault, "control+option+command:6"},
        {GlobalShortcut::pastePlainDefault, "option+shift+command:9"},
        {GlobalShortcut::finderRenameDefault, ":120"},
        {GlobalShortcut::colorPickerDefault, "control+option+command:8"},
        {GlobalShortcut::screenOCRDefault, "control+option+command:17"},
        {GlobalShortcut::micMuteDefault, "control+option+command:46"},
        {GlobalShortcut::cameraPreviewDefault, "control+option+command:13"},
        {GlobalShortcut::quickLauncherDefault, "control+command:9"},
        {GlobalShortcut::screenshotDefault, "control+option+command:21"},
        {GlobalShortcut::screenshotFullScreenDefault, "control+option+command:20"},
        {GlobalShortcut::screenshotLastCaptureDefault, "control+option+command:14"},
        {GlobalShortcut::recentCapturesDefault, "control+option+command:4"},
        {GlobalShortcut::screenshotClipboardDefault, "control+option+command:35"},
        {GlobalShortcut::radialMenuDefault, "control+option+command:49"},
        {GlobalShortcut::scratchpadDefault, "control+option+command:45"},
        {GlobalShortcut::snippetLibraryDefault, "control+option+command:37"},
        {GlobalShortcut::commandBarDefault, "option:49"},
        {GlobalShortcut::screenRecorderDefault, "control+option+command:23"},
    };
    QStringList texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.shortcut.storageValue(), c.text);
        EXPECT_EQ(GlobalShortcut::fromStorageValue(QString::fromLatin1(c.text)), c.shortcut);
        texts.append(c.text);
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), std::size(cases)); // no two defaults are the same shortcut
}

TEST(GlobalShortcut, ReadsStorageText) {
    const struct {
        const char* text;
        bool requiringModifier;
        std::optional<GlobalShortcut> expected;
    } cases[] = {
        {":40", true, std::nullopt}, // a bare letter needs a modifier
        {":40", false, GlobalShortcut(40, {})},
        {":120", true, GlobalShortcut(120, {})}, // F2 may stand alone
        {"shift:40", true, std::nullopt},        // shift is no primary modifier
        {"shift:122", true, GlobalShortcut(122, M::shift)},
        {"control++option:40", true, GlobalShortcut(40, controlOption)},
        {"+control:40", true, GlobalShortcut(40, M::control)},
        {"control+:40", true, GlobalShortcut(40, M::control)},
        {"option+control:40", true, GlobalShortcut(40, controlOption)},
        {"command+command:40", true, GlobalShortcut(40, M::command)},
        {"control:+40", true, GlobalShortcut(40, M::control)},
        {"control+option+command:21", true, GlobalShortcut(21, controlOptionCommand)},
        {"control:0", true, GlobalShortcut(0, M::control)},
        {"control:65535", false, std::nullopt}, // usable code, but no key label
        {"Control:40", true, std::nullopt},
        {" control:40", true, std::nullopt},
        {"control :40", true, std::nullopt},
        {"control:40 ", true, std::nullopt},
        {"control: 40", true, std::nullopt},
        {"control:4:0", true, std::nullopt},
        {"control:", true, std::nullopt},
        {"control:+", true, std::nullopt},
        {"control:-1", true, std::nullopt},
        {"control:-1", false, std::nullopt},
        {"control:70000", true, std::nullopt},
        {"control:4x", true, std::nullopt},
        {"control:0x10", true, std::nullopt},
        {"control:99999999999999999999", true, std::nullopt}, // beyond 64 bits
        {"control+fn:40", true, std::nullopt},
        {"control+option+command", true, std::nullopt}, // a modifier set is no shortcut
        {"", true, std::nullopt},
        {"none", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.requiringModifier ? " requiring" : " not requiring"));
        EXPECT_EQ(GlobalShortcut::fromStorageValue(QString::fromLatin1(c.text), c.requiringModifier), c.expected);
    }
}

TEST(GlobalShortcut, WritesKeyCodesAsGiven) {
    EXPECT_EQ(GlobalShortcut(-1, M::control).storageValue(), "control:-1");
    EXPECT_EQ(GlobalShortcut(7, M{0xFF}).storageValue(), "control+option+shift+command:7"); // other bits dropped
    EXPECT_FALSE(GlobalShortcut(70000, M::control).hasUsableKeyCode());
}

TEST(GlobalShortcutModifiers, ModifierSetText) {
    EXPECT_EQ(M::validMask.storageValue(), "control+option+shift+command");
    EXPECT_EQ((M::control | M::command).storageValue(), "control+command");
    EXPECT_EQ(M{}.storageValue(), "");
    EXPECT_EQ(M::fromStorageValue(u"command+control"), M::control | M::command);
    EXPECT_EQ(M::fromStorageValue(u""), M{});
    EXPECT_EQ(M::fromStorageValue(u"control+option+shift+command"), M::validMask);
    EXPECT_EQ(M::fromStorageValue(u"control+Shift"), std::nullopt);
    EXPECT_EQ(M::fromStorageValue(u"control:40"), std::nullopt);
    EXPECT_TRUE(M::option.hasPrimaryModifier());
    EXPECT_FALSE(M::shift.hasPrimaryModifier());
}

namespace {
// The labels of the user's layout, as the application would hold them after a layout change.
void useLayout(const QString& layout) {
    auto compiled = platform::XkbLayout::fromNames(layout);
    ASSERT_TRUE(compiled) << "the system's keyboard data has no layout " << layout.toStdString();
    KeyboardLayoutLabels::shared().refresh(compiled);
}
} // namespace

TEST(GlobalShortcut, TheDefaultsShowTheirKeysOnAUSLayout) {
    useLayout(QStringLiteral("us"));
    const struct {
        GlobalShortcut shortcut;
        const char* display;
    } cases[] = {
        {GlobalShortcut::keepAwakeDefault, "Ctrl+Alt+Super+K"},
        {GlobalShortcut::shelfDefault, "Ctrl+Alt+Super+D"},
        {GlobalShortcut::switcherDefault, "Super+Tab"},
        {GlobalShortcut::switcherWindowDefault, "Super+`"},
        {GlobalShortcut::clipboardDefault, "Ctrl+Alt+Super+V"},
        {GlobalShortcut::soundOutputSwitcherDefault, "Ctrl+Alt+Super+S"},
        {GlobalShortcut::displayBrightnessDecreaseDefault, "Shift+Super+-"},
        {GlobalShortcut::displayBrightnessIncreaseDefault, "Shift+Super+="},
        {GlobalShortcut::keyboardBrightnessDecreaseDefault, "Alt+Super+-"},
        {GlobalShortcut::keyboardBrightnessIncreaseDefault, "Alt+Super+="},
        {GlobalShortcut::windowLayoutLeftDefault, "Ctrl+Alt+←"},
        {GlobalShortcut::windowLayoutRightDefault, "Ctrl+Alt+→"},
        {GlobalShortcut::windowLayoutTopDefault, "Ctrl+Alt+↑"},
        {GlobalShortcut::windowLayoutBottomDefault, "Ctrl+Alt+↓"},
        {GlobalShortcut::windowLayoutTopLeftDefault, "Ctrl+Alt+U"},
        {GlobalShortcut::windowLayoutTopRightDefault, "Ctrl+Alt+I"},
        {GlobalShortcut::windowLayoutBottomLeftDefault, "Ctrl+Alt+J"},
        {GlobalShortcut::windowLayoutBottomRightDefault, "Ctrl+Alt+K"},
        {GlobalShortcut::windowLayoutMaximizeDefault, "Ctrl+Alt+Return"},
        {GlobalShortcut::windowLayoutCenterDefault, "Ctrl+Alt+C"},
        {GlobalShortcut::windowLayoutRestoreDefault, "Ctrl+Alt+R"},
        {GlobalShortcut::windowLayoutLeftThirdDefault, "Ctrl+Alt+D"},
        {GlobalShortcut::windowLayoutCenterThirdDefault, "Ctrl+Alt+F"},
        {GlobalShortcut::windowLayoutRightThirdDefault, "Ctrl+Alt+G"},
        {GlobalShortcut::windowLayoutLeftTwoThirdsDefault, "Ctrl+Alt+E"},
        {GlobalShortcut::windowLayoutRightTwoThirdsDefault, "Ctrl+Alt+T"},
        {GlobalShortcut::windowLayoutNextDisplayDefault, "Ctrl+Alt+Super+→"},
        {GlobalShortcut::windowDirectionalDefault, "Ctrl+Alt+Space"},
        {GlobalShortcut::pointerNextDisplayDefault, "Ctrl+Alt+Super+Z"},
        {GlobalShortcut::pastePlainDefault, "Alt+Shift+Super+V"},
        {GlobalShortcut::finderRenameDefault, "F2"},
        {GlobalShortcut::colorPickerDefault, "Ctrl+Alt+Super+C"},
        {GlobalShortcut::screenOCRDefault, "Ctrl+Alt+Super+T"},
        {GlobalShortcut::micMuteDefault, "Ctrl+Alt+Super+M"},
        {GlobalShortcut::cameraPreviewDefault, "Ctrl+Alt+Super+W"},
        {GlobalShortcut::quickLauncherDefault, "Ctrl+Super+V"},
        {GlobalShortcut::screenshotDefault, "Ctrl+Alt+Super+4"},
        {GlobalShortcut::screenshotFullScreenDefault, "Ctrl+Alt+Super+3"},
        {GlobalShortcut::screenshotLastCaptureDefault, "Ctrl+Alt+Super+E"},
        {GlobalShortcut::recentCapturesDefault, "Ctrl+Alt+Super+H"},
        {GlobalShortcut::screenshotClipboardDefault, "Ctrl+Alt+Super+P"},
        {GlobalShortcut::radialMenuDefault, "Ctrl+Alt+Super+Space"},
        {GlobalShortcut::scratchpadDefault, "Ctrl+Alt+Super+N"},
        {GlobalShortcut::snippetLibraryDefault, "Ctrl+Alt+Super+L"},
        {GlobalShortcut::commandBarDefault, "Alt+Space"},
        {GlobalShortcut::screenRecorderDefault, "Ctrl+Alt+Super+5"},
    };
    static_assert(std::size(cases) == 46);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(c.shortcut.displayString(), QString::fromUtf8(c.display));
        EXPECT_TRUE(c.shortcut.isValid());
    }
}

TEST(GlobalShortcut, LabelsFollowTheLayoutAndFallBackToTheUSTable) {
    const GlobalShortcut z(6, M::control);
    const GlobalShortcut grave(50, M::command);
    useLayout(QStringLiteral("de"));
    EXPECT_EQ(z.displayString(), QString::fromUtf8("Ctrl+Y"));
    EXPECT_EQ(GlobalShortcut(16, M::control).displayString(), QString::fromUtf8("Ctrl+Z"));
    // The key left of 1 is a dead key on a German keyboard: no label of its own.
    EXPECT_EQ(KeyboardLayoutLabels::shared().label(50, true, false, false), std::nullopt);
    EXPECT_EQ(grave.displayString(), QString::fromUtf8("Super+`"));
    // Shifted and caps-locked letters are stored upper-cased like the plain ones.
    EXPECT_EQ(KeyboardLayoutLabels::shared().label(0, false, true, false), "A");
    EXPECT_EQ(KeyboardLayoutLabels::shared().label(0, false, false, true), "A");

    useLayout(QStringLiteral("ru"));
    EXPECT_EQ(GlobalShortcut(0, M::control).displayString(), QString::fromUtf8("Ctrl+Ф")); // upper-cased Cyrillic

    useLayout(QStringLiteral("us"));
    EXPECT_EQ(z.displayString(), QString::fromUtf8("Ctrl+Z"));

    // Without any layout: the US table, which ends at 50; beyond it a key has no label.
    KeyboardLayoutLabels::shared().refresh(nullptr);
    EXPECT_EQ(z.displayString(), QString::fromUtf8("Ctrl+Z"));
    EXPECT_EQ(GlobalShortcut(93, M::control).displayString(), "Ctrl+Key 93");
    EXPECT_FALSE(GlobalShortcut(93, M::control).isValid());
    EXPECT_EQ(GlobalShortcut(114, M::control).keyCaps(), (QStringList{"Ctrl", "Key 114"}));
}

TEST(GlobalShortcut, DisplayAndKeyCaps) {
    useLayout(QStringLiteral("us"));
    const struct {
        GlobalShortcut shortcut;
        const char* display;
    } cases[] = {
        {GlobalShortcut(123, controlOption), "Ctrl+Alt+←"},
        {GlobalShortcut(120, {}), "F2"},
        {GlobalShortcut(51, M::command), "Super+Backspace"},
        {GlobalShortcut(27, {}), "-"},
        {GlobalShortcut(76, M::shift), "Shift+Enter"},
        {GlobalShortcut(49, M::validMask), "Ctrl+Alt+Shift+Super+Space"},
        {GlobalShortcut(70000, M::control), "Ctrl+Key 70000"},
        {GlobalShortcut(-3, {}), "Key -3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(c.shortcut.displayString(), QString::fromUtf8(c.display));
    }
    EXPECT_EQ(GlobalShortcut::keepAwakeDefault.keyCaps(), (QStringList{"Ctrl", "Alt", "Super", "K"}));
    EXPECT_EQ(GlobalShortcut(40, M::control | M::command).superKeyAlternative("Caps Lock", M::control | M::command),
              "Caps Lock + K");
    EXPECT_EQ(GlobalShortcut(40, M::control | M::command).superKeyAlternative("Caps Lock", M::control), std::nullopt);
    EXPECT_EQ(GlobalShortcut(40, M::shift).superKeyAlternative("Caps Lock", M::shift), std::nullopt);
}

TEST(GlobalShortcut, MatchesKeyEvents) {
    useLayout(QStringLiteral("us"));
    constexpr quint64 ctrl = 0x40000, opt = 0x80000, shift = 0x20000, cmd = 0x100000, caps = 0x10000;
    const GlobalShortcut controlK(40, M::control);
    const GlobalShortcut controlOptionK(40, controlOption);
    const GlobalShortcut controlShiftK(40, M::control | M::shift);
    const GlobalShortcut commandZ(6, M::command);
    using E = GlobalShortcut::KeyEvent;
    EXPECT_TRUE(controlK.matches(E{40, ctrl | caps, {}}));
    EXPECT_FALSE(controlK.matches(E{41, ctrl, {}}));
    EXPECT_FALSE(controlK.matches(E{40, ctrl | opt, {}}));
    EXPECT_TRUE(controlK.matches(E{40, ctrl | opt, {}}, false, M::option));
    EXPECT_FALSE(controlOptionK.matches(E{40, ctrl, {}}, false, M::option));
    EXPECT_TRUE(controlOptionK.matches(E{40, ctrl | opt, {}}, false, M::option)); // its own option still counts
    EXPECT_TRUE(controlK.matches(E{40, ctrl | shift, {}}, true));
    EXPECT_FALSE(controlShiftK.matches(E{40, ctrl, {}}, true));
    EXPECT_TRUE(controlShiftK.matches(E{40, ctrl | shift, {}}, true));

    // By character: whichever key types z, command held; option and shift may come along.
    EXPECT_TRUE(commandZ.matchesByCharacter(E{16, cmd, "z"}));
    EXPECT_TRUE(commandZ.matchesByCharacter(E{16, cmd | shift, " Z\n"}));
    EXPECT_FALSE(commandZ.matchesByCharacter(E{6, cmd | ctrl, "z"}));
    EXPECT_FALSE(commandZ.matchesByCharacter(E{6, 0, "z"}));
    EXPECT_FALSE(commandZ.matchesByCharacter(E{6, cmd, " "}));
    EXPECT_FALSE(GlobalShortcut(49, M::command).matchesByCharacter(E{49, cmd, " "})); // "Space" is no character

    EXPECT_TRUE(controlK.requiredModifiersHeld(ctrl | cmd));
    EXPECT_FALSE(controlShiftK.requiredModifiersHeld(ctrl));
    EXPECT_TRUE(controlK.shiftIsNavigationModifier());
    EXPECT_FALSE(controlShiftK.shiftIsNavigationModifier());
}

TEST(GlobalShortcut, ClearingPastingAndPostedFlags) {
    EXPECT_TRUE(GlobalShortcut::clearsShortcut(51, M::shift));
    EXPECT_TRUE(GlobalShortcut::clearsShortcut(117, {}));
    EXPECT_FALSE(GlobalShortcut::clearsShortcut(51, M::command));
    EXPECT_FALSE(GlobalShortcut::clearsShortcut(40, {}));
    EXPECT_TRUE(GlobalShortcut(9, M::command).isStandardPasteCommand());
    EXPECT_FALSE(GlobalShortcut(9, M::command | M::shift).isStandardPasteCommand());
    EXPECT_EQ(GlobalShortcut(123, M::control).syntheticEventFlags(), 0x40000u | 0x800000u | 0x200000u);
    EXPECT_EQ(GlobalShortcut(120, {}).syntheticEventFlags(), 0x800000u);
    EXPECT_EQ(GlobalShortcut(83, M::option).syntheticEventFlags(), 0x80000u | 0x200000u);
    EXPECT_EQ(GlobalShortcut(40, M::command).syntheticEventFlags(), 0x100000u);
    EXPECT_EQ(GlobalShortcut::functionKeys().size(), 30);
    EXPECT_EQ(GlobalShortcut::numericPadKeys().size(), 22);
    EXPECT_EQ(GlobalShortcut(-1, M::control).hotKeyCode(), 0u);
    EXPECT_EQ(GlobalShortcut(40, controlOption).hotKeyModifiers(), 3u);
}

TEST(GlobalShortcut, SavedShortcutFallsBackOnAnythingUnreadable) {
    platform::SimUserDefaults defaults;
    const GlobalShortcut fallback = GlobalShortcut::keepAwakeDefault;
    EXPECT_EQ(GlobalShortcut::saved("k", fallback, defaults), fallback);
    defaults.setValue("k", "control+shift:2");
    EXPECT_EQ(GlobalShortcut::saved("k", fallback, defaults), GlobalShortcut(2, M::control | M::shift));
    defaults.setValue("k", ":2"); // no modifier
    EXPECT_EQ(GlobalShortcut::saved("k", fallback, defaults), fallback);
    defaults.setValue("k", 42);
    EXPECT_EQ(GlobalShortcut::saved("k", fallback, defaults), fallback);
}

TEST(KeyboardLayoutLabels, FollowTheObservedKeyboardOnce) {
    platform::SimKeyboardLayout keyboard({"us", "de"});
    KeyboardLayoutLabels& labels = KeyboardLayoutLabels::shared();
    QSignalSpy changed(&labels, &KeyboardLayoutLabels::keyboardLayoutDidChange);
    labels.startObserving(keyboard);
    labels.startObserving(keyboard); // a second call refreshes, and adds no second observer
    EXPECT_EQ(changed.size(), 2);
    const GlobalShortcut z(6, M::control);
    EXPECT_EQ(z.displayString(), QString::fromUtf8("Ctrl+Z"));
    ASSERT_TRUE(keyboard.selectGroup(1));
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(z.displayString(), QString::fromUtf8("Ctrl+Y"));
    // A miss on the main thread is derived from the layout in use.
    labels.refresh(nullptr);
    EXPECT_EQ(labels.label(6, false, false, false), "Y");
    EXPECT_EQ(labels.label(200, false, false, false), std::nullopt);
}
