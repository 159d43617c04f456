#include "TestEnvironment.h"
#include "X11TestClient.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/input/LinuxGlobalHotkeys.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/QuickToolHotkey.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <xcb/xproto.h>

// Hot keys on the test desktop's real X server, pressed with xdotool. They grab keys: run alone.

using testsupport::X11TestClient;

namespace {
using M = GlobalShortcutModifiers;

struct Fixture {
    platform::SimUserDefaults defaults;
    platform::SimSystemKeybindings table;
    platform::SimClock clock;
    SystemShortcutTakeover takeover{defaults, table, nullptr, clock};
    std::unique_ptr<platform::LinuxGlobalHotkeys> hotkeys = platform::LinuxGlobalHotkeys::open();
};

void setNumLock(X11TestClient& client, bool on) {
    if (client.numLockOn() != on) {
        ASSERT_TRUE(X11TestClient::xdotool({"key", "Num_Lock"}));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.numLockOn() == on; }, 5000));
}
} // namespace

TEST(HotKeysOnX11, ARegisteredCombinationFiresWithNumLockOnAndOffUntilUnregistered) {
    X11TestClient client;
    QUORVELLE_REQUIRE(client.isConnected(), "an X display");
    Fixture f;
    ASSERT_TRUE(f.hotkeys);
    QuickToolHotkey slot(25, f.hotkeys.get(), &f.takeover);
    int presses = 0;
    slot.onPress = [&] { ++presses; };
    // Control-option-command-4: Control, Alt and Super with the 4 key.
    ASSERT_TRUE(slot.sync(true, GlobalShortcut::screenshotDefault, "screenshotShortcut"));

    for (bool numLock : {false, true}) {
        SCOPED_TRACE(numLock ? "Num Lock on" : "Num Lock off");
        setNumLock(client, numLock);
        const int before = presses;
        ASSERT_TRUE(X11TestClient::xdotool({"key", "ctrl+alt+super+4"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return presses == before + 1; }, 5000));
    }
    setNumLock(client, false);

    // Keys arrive in order: once a later probe has fired, an earlier press would have too.
    QuickToolHotkey probe(28, f.hotkeys.get(), &f.takeover);
    int probes = 0;
    probe.onPress = [&] { ++probes; };
    ASSERT_TRUE(probe.sync(true, GlobalShortcut::colorPickerDefault, "colorPickerShortcut"));
    const auto pressThenProbe = [&](const QString& keys) {
        const int before = probes;
        ASSERT_TRUE(X11TestClient::xdotool({"key", keys, "ctrl+alt+super+c"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return probes == before + 1; }, 5000));
    };

    // Another combination of the same key is not ours.
    pressThenProbe("ctrl+alt+4");
    EXPECT_EQ(presses, 2);

    slot.unregister();
    pressThenProbe("ctrl+alt+super+4");
    EXPECT_EQ(presses, 2);
}

TEST(HotKeysOnX11, ACombinationAnotherProgramGrabbedIsRefused) {
    X11TestClient other;
    QUORVELLE_REQUIRE(other.isConnected(), "an X display");
    Fixture f;
    ASSERT_TRUE(f.hotkeys);
    // Control-option-command-5 (X keycode 14) in another program's hands.
    ASSERT_TRUE(other.grabKey(14, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4));
    QuickToolHotkey slot(26, f.hotkeys.get(), &f.takeover);
    EXPECT_FALSE(slot.sync(true, GlobalShortcut::screenRecorderDefault, "recorderShortcut"));
    EXPECT_EQ(slot.registeredShortcut(), std::nullopt);
    EXPECT_EQ(slot.claimedKey(), std::nullopt);
}
