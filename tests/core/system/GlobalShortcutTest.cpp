#include "core/system/GlobalShortcut.h"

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
