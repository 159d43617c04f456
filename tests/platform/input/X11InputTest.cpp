#include "TestEnvironment.h"
#include "X11TestClient.h"
#include "platform/input/KeyModifiers.h"
#include "platform/input/LinuxGlobalHotkeys.h"
#include "platform/input/LinuxKeyboardGrab.h"
#include "platform/input/LinuxKeyboardLayout.h"
#include "platform/input/LinuxPointerMotion.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

// These tests grab keys and change the keymap of the test desktop's display: they run alone.

using namespace platform;
using testsupport::X11TestClient;

namespace {
constexpr quint32 kControlShift = KeyModifier::control | KeyModifier::shift;

// Puts the display's keymap back to a US layout whatever happens in the test.
struct UsLayoutAfterwards {
    ~UsLayoutAfterwards() { X11TestClient::setxkbmap({"-layout", "us"}); }
};
} // namespace

TEST(LinuxKeyboardLayout, FollowsTheDisplaysLayoutsAndSwitchesGroups) {
    X11TestClient client;
    QUORVELLE_REQUIRE(client.isConnected(), "an X display");
    UsLayoutAfterwards restore;
    ASSERT_TRUE(X11TestClient::setxkbmap({"-layout", "us,de", "-variant", ",nodeadkeys"}));
    auto keyboard = LinuxKeyboardLayout::open();
    ASSERT_TRUE(keyboard);
    const QList<KeyboardLayout::Group> groups = keyboard->groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).id, "us");
    EXPECT_EQ(groups.at(1).id, "de(nodeadkeys)");
    EXPECT_TRUE(groups.at(1).isAsciiCapable);
    EXPECT_EQ(keyboard->currentGroup(), 0);
    EXPECT_EQ(keyboard->currentLayout()->text(6, false, false, false), "z");

    QSignalSpy changed(keyboard.get(), &KeyboardLayout::layoutChanged);
    ASSERT_TRUE(keyboard->selectGroup(1));
    EXPECT_EQ(keyboard->currentLayout()->text(6, false, false, false), "y");
    EXPECT_GE(changed.size(), 1);
    EXPECT_FALSE(keyboard->selectGroup(5));

    // Someone else changes the layouts: the keymap is read again.
    changed.clear();
    ASSERT_TRUE(X11TestClient::setxkbmap({"-layout", "ru"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyboard->groups().size() == 1 && keyboard->groups().first().id == "ru"; }, 5000));
    EXPECT_GE(changed.size(), 1);
    EXPECT_FALSE(keyboard->groups().first().isAsciiCapable);
}

TEST(LinuxGlobalHotkeys, RefusesCombinationsOthersHoldAndKeysThatDoNotExist) {
    X11TestClient other;
    QUORVELLE_REQUIRE(other.isConnected(), "an X display");
    auto hotkeys = LinuxGlobalHotkeys::open();
    ASSERT_TRUE(hotkeys);
    // Another program grabbed control-shift-J (J is X keycode 44).
    ASSERT_TRUE(other.grabKey(44, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
    const auto refused = hotkeys->registerHotKey(38, kControlShift, {1, 1});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), GlobalHotkeys::Error::heldByAnotherApplication);
    // Nothing half-grabbed stays behind: the same combination with Num Lock is free for others.
    EXPECT_TRUE(other.grabKey(44, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_2));

    const auto ours = hotkeys->registerHotKey(40, kControlShift, {1, 2});
    ASSERT_TRUE(ours);
    EXPECT_EQ(hotkeys->registerHotKey(40, kControlShift, {1, 3}).error(), GlobalHotkeys::Error::heldByThisApplication);
    EXPECT_EQ(hotkeys->registerHotKey(63, kControlShift, {1, 4}).error(), GlobalHotkeys::Error::noSuchKey);
    // Taken by us, so refused to the other program.
    EXPECT_FALSE(other.grabKey(45, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK));
    hotkeys->unregisterHotKey(ours.value());
    EXPECT_TRUE(other.grabKey(45, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK));
}

TEST(LinuxKeyboardGrab, TakesEveryKeyFromTheHotKeysUntilItEnds) {
    X11TestClient client;
    QUORVELLE_REQUIRE(client.isConnected(), "an X display");
    auto grab = LinuxKeyboardGrab::open();
    auto hotkeys = LinuxGlobalHotkeys::open();
    ASSERT_TRUE(grab && hotkeys);
    ASSERT_TRUE(hotkeys->registerHotKey(40, kControlShift, {1, 5}));
    QSignalSpy hotKeyPresses(hotkeys.get(), &GlobalHotkeys::pressed);
    const quint32 window = client.createWindow();
    ASSERT_NE(window, 0u);

    QList<KeyboardGrab::KeyEvent> events;
    QObject::connect(grab.get(), &KeyboardGrab::keyEvent, [&](const KeyboardGrab::KeyEvent& e) { events << e; });
    ASSERT_TRUE(grab->begin(window));
    ASSERT_TRUE(X11TestClient::xdotool({"key", "ctrl+shift+k"}));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.virtualKeyCode == 40 && !e.down; });
    }, 5000));
    const auto press = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.virtualKeyCode == 40; });
    EXPECT_TRUE(press->down);
    EXPECT_EQ(press->modifiers, kControlShift);
    EXPECT_FALSE(press->isRepeat);
    EXPECT_EQ(hotKeyPresses.size(), 0);

    grab->end();
    ASSERT_TRUE(X11TestClient::xdotool({"key", "ctrl+shift+k"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hotKeyPresses.size() == 1; }, 5000));

    // Another program holds the keyboard: refused.
    ASSERT_TRUE(client.grabKeyboard());
    EXPECT_FALSE(grab->begin(window));
    client.ungrabKeyboard();

    // The window goes away while grabbed: the grab is lost.
    ASSERT_TRUE(grab->begin(window));
    QSignalSpy lost(grab.get(), &KeyboardGrab::lost);
    client.destroyWindow(window);
    EXPECT_TRUE(lost.wait(5000));
    EXPECT_FALSE(grab->isActive());
}

TEST(LinuxPointerMotion, MovesThePointerAsTheMouseWouldAndReadsTheDisplays) {
    X11TestClient client;
    QUORVELLE_REQUIRE(client.isConnected(), "an X display");
    auto pointer = platform::LinuxPointerMotion::open();
    ASSERT_TRUE(pointer);
    const auto displays = pointer->activeDisplayBounds();
    ASSERT_TRUE(displays);
    ASSERT_FALSE(displays->isEmpty());
    const QRectF first = displays->first();
    const QPointF target(first.x() + 200, first.y() + 150);
    ASSERT_TRUE(pointer->moveTo(target));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer->location() == target; }, 2000));
    ASSERT_TRUE(pointer->moveTo(target + QPointF(1, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer->location() == target + QPointF(1, 0); }, 2000));
}
