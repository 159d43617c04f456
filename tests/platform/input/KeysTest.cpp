#include "platform/input/KeyModifiers.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/input/SimKeyboardLayout.h"
#include "platform/input/VirtualKeyCodes.h"
#include "platform/input/XkbLayout.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

using namespace platform;

TEST(VirtualKeyCodes, EveryKeyHasOneCodeEachWay) {
    const struct {
        qint64 virtualCode;
        quint32 evdev;
    } cases[] = {{0, KEY_A},       {6, KEY_Z},         {16, KEY_Y},      {40, KEY_K},         {48, KEY_TAB},
                 {49, KEY_SPACE},  {50, KEY_GRAVE},    {10, KEY_102ND},  {36, KEY_ENTER},     {51, KEY_BACKSPACE},
                 {117, KEY_DELETE}, {122, KEY_F1},     {90, KEY_F20},    {123, KEY_LEFT},     {126, KEY_UP},
                 {55, KEY_LEFTMETA}, {76, KEY_KPENTER}, {114, KEY_INSERT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.virtualCode);
        EXPECT_EQ(VirtualKeyCodes::evdevCode(c.virtualCode), c.evdev);
        EXPECT_EQ(VirtualKeyCodes::virtualKeyCode(c.evdev), c.virtualCode);
    }
    for (qint64 code = 0; code < 128; ++code) {
        if (const auto evdev = VirtualKeyCodes::evdevCode(code)) {
            EXPECT_EQ(VirtualKeyCodes::virtualKeyCode(*evdev), code) << code;
        }
    }
    EXPECT_EQ(VirtualKeyCodes::evdevCode(-1), std::nullopt);
    EXPECT_EQ(VirtualKeyCodes::evdevCode(63), std::nullopt); // fn has no X11 key
    EXPECT_EQ(VirtualKeyCodes::evdevCode(65535), std::nullopt);
    EXPECT_EQ(VirtualKeyCodes::virtualKeyCode(KEY_SYSRQ), std::nullopt);
}

TEST(XkbLayout, OfflineLayoutsTypeTheirOwnCharacters) {
    const auto us = XkbLayout::fromNames("us");
    const auto de = XkbLayout::fromNames("de");
    ASSERT_TRUE(us && de);
    EXPECT_EQ(us->text(6, false, false, false), "z");
    EXPECT_EQ(de->text(6, false, false, false), "y");
    EXPECT_EQ(us->text(6, false, true, false), "Z");
    EXPECT_EQ(us->text(6, true, false, true), "Z"); // caps lock, with Super held
    EXPECT_EQ(de->text(50, false, false, false), ""); // dead circumflex
    EXPECT_EQ(us->text(56, false, false, false), ""); // shift types nothing
    EXPECT_EQ(us->text(9999, false, false, false), "");
    EXPECT_EQ(us->virtualKeyCode(u"h"), 4);
    EXPECT_EQ(us->virtualKeyCode(u"Tab"), 48);
    EXPECT_EQ(us->virtualKeyCode(u"Page_Up"), 116);
    EXPECT_EQ(de->virtualKeyCode(u"z"), 16);
    EXPECT_EQ(us->virtualKeyCode(u"NoSuchKey"), std::nullopt);
    EXPECT_TRUE(us->isAsciiCapable());
    EXPECT_TRUE(XkbLayout::fromNames("us", "dvorak")->isAsciiCapable());
    EXPECT_FALSE(XkbLayout::fromNames("ru")->isAsciiCapable());
    EXPECT_EQ(XkbLayout::fromNames("nosuchlayout"), nullptr);

    const auto both = XkbLayout::fromNames("us,de", ",nodeadkeys");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->groupCount(), 2u);
    const auto second = both->withGroup(1, "de(nodeadkeys)", both->groupName(1));
    EXPECT_EQ(second->text(6, false, false, false), "y");
    EXPECT_EQ(both->withGroup(2, "x", "x"), nullptr);
}

TEST(SimKeyboardLayout, SwitchesGroupsAndSaysSo) {
    SimKeyboardLayout keyboard({"us", "de"});
    QSignalSpy changed(&keyboard, &KeyboardLayout::layoutChanged);
    ASSERT_EQ(keyboard.groups().size(), 2);
    EXPECT_EQ(keyboard.currentLayout()->id(), "us");
    EXPECT_TRUE(keyboard.selectGroup(1));
    EXPECT_EQ(keyboard.currentLayout()->text(6, false, false, false), "y");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(keyboard.selectGroup(2));
    keyboard.setLayouts({"nosuchlayout"});
    EXPECT_EQ(keyboard.currentLayout(), nullptr);
    EXPECT_TRUE(keyboard.groups().isEmpty());
}

TEST(SimGlobalHotkeys, RefusesWhatIsTakenAndAnnouncesPresses) {
    SimGlobalHotkeys hotkeys;
    QSignalSpy pressed(&hotkeys, &GlobalHotkeys::pressed);
    const quint32 mods = KeyModifier::control | KeyModifier::command;
    const auto first = hotkeys.registerHotKey(40, mods, {1, 7});
    ASSERT_TRUE(first);
    EXPECT_EQ(hotkeys.registerHotKey(40, mods, {2, 8}).error(), GlobalHotkeys::Error::heldByThisApplication);
    hotkeys.setHeldElsewhere(41, mods, true);
    EXPECT_EQ(hotkeys.registerHotKey(41, mods, {1, 9}).error(), GlobalHotkeys::Error::heldByAnotherApplication);
    EXPECT_EQ(hotkeys.registerHotKey(63, mods, {1, 9}).error(), GlobalHotkeys::Error::noSuchKey);
    EXPECT_TRUE(hotkeys.press(40, mods));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.first().first().value<GlobalHotkeys::HotKeyID>(), (GlobalHotkeys::HotKeyID{1, 7}));
    hotkeys.unregisterHotKey(first.value());
    EXPECT_FALSE(hotkeys.press(40, mods));
    EXPECT_TRUE(hotkeys.registerHotKey(40, mods, {2, 8}));
}
