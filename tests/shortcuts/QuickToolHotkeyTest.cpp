#include "TestEnvironment.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "platform/Platform.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemKeybindings.h"
#include "platform/input/KeyModifiers.h"
#include "platform/input/SimGlobalHotkeys.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/QuickToolHotkey.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/SystemShortcutTakeover.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
using Value = platform::SystemKeybindings::Value;
namespace KM = platform::KeyModifier;
constexpr quint32 kAll3 = KM::control | KM::option | KM::command;

const GlobalShortcut controlOptionCommandT(17, M::control | M::option | M::command);
const GlobalShortcut controlOptionCommandE(14, M::control | M::option | M::command);

// The platform of a test run, simulated, with its hot keys, table and settings at hand.
struct Fixture {
    platform::Platform platform{platform::Platform::Mode::Simulated};
    platform::SimGlobalHotkeys hotkeys;
    platform::SimUserDefaults defaults;
    platform::SimSystemKeybindings table;
    platform::SimClock clock;
    SystemShortcutTakeover takeover{defaults, table, nullptr, clock};

    Fixture() {
        platform.useGlobalHotkeys(&hotkeys);
        platform.useUserDefaults(&defaults);
        platform.useSystemKeybindings(&table);
        table.setEntry(40, Value{0, 17, 0x40000 | 0x80000 | 0x100000}, true);
    }
};
} // namespace

TEST(QuickToolHotkey, RegistersClaimsAndFiresOnALaterTurn) {
    Fixture f;
    QuickToolHotkey slot(27, &f.hotkeys, &f.takeover);
    int presses = 0;
    slot.onPress = [&] { ++presses; };
    f.takeover.setTakeOver("screenOCRShortcut", true);

    ASSERT_TRUE(slot.sync(true, controlOptionCommandT, "screenOCRShortcut"));
    EXPECT_EQ(slot.registeredShortcut(), controlOptionCommandT);
    EXPECT_FALSE(f.table.isEnabled(40)); // the equal desktop shortcut is taken over
    EXPECT_TRUE(f.hotkeys.press(17, kAll3));
    EXPECT_EQ(presses, 0); // never inside the event handling
    testsupport::drainMainQueue();
    EXPECT_EQ(presses, 1);

    // The same shortcut again: nothing is touched.
    const int calls = f.hotkeys.calls();
    EXPECT_TRUE(slot.sync(true, controlOptionCommandT, "screenOCRShortcut"));
    EXPECT_EQ(f.hotkeys.calls(), calls);

    // Switched off: unregistered, the desktop's shortcut back, presses reach nobody.
    EXPECT_TRUE(slot.sync(false, controlOptionCommandT, "screenOCRShortcut"));
    EXPECT_TRUE(f.table.isEnabled(40));
    EXPECT_FALSE(f.hotkeys.press(17, kAll3));
    testsupport::drainMainQueue();
    EXPECT_EQ(presses, 1);
}

TEST(QuickToolHotkey, RefusalsAreFailedRegistrations) {
    Fixture f;
    QuickToolHotkey a(22, &f.hotkeys, &f.takeover);
    QuickToolHotkey b(23, &f.hotkeys, &f.takeover);

    // Another program holds it; a later sync tries again.
    f.hotkeys.setHeldElsewhere(14, kAll3, true);
    EXPECT_FALSE(a.sync(true, controlOptionCommandE, "screenshotLastCaptureShortcut"));
    EXPECT_EQ(a.registeredShortcut(), std::nullopt);
    f.hotkeys.setHeldElsewhere(14, kAll3, false);
    EXPECT_TRUE(a.sync(true, controlOptionCommandE, "screenshotLastCaptureShortcut"));

    // Another of our slots holds it: refused, and a press still reaches the first slot only.
    int pressesA = 0, pressesB = 0;
    a.onPress = [&] { ++pressesA; };
    b.onPress = [&] { ++pressesB; };
    EXPECT_FALSE(b.sync(true, controlOptionCommandE, "screenshotFullScreenShortcut"));
    f.hotkeys.press(14, kAll3);
    testsupport::drainMainQueue();
    EXPECT_EQ(pressesA, 1);
    EXPECT_EQ(pressesB, 0);

    // A key code out of range never becomes the A key.
    EXPECT_FALSE(b.sync(true, GlobalShortcut(70000, M::control), "screenshotFullScreenShortcut"));
    EXPECT_FALSE(b.sync(true, GlobalShortcut(-1, M::control), "screenshotFullScreenShortcut"));
    EXPECT_FALSE(f.hotkeys.isRegistered(0, KM::control));
    // A code no key has here.
    EXPECT_FALSE(b.sync(true, GlobalShortcut(63, M::control), "screenshotFullScreenShortcut"));
}

TEST(QuickToolHotkey, TheSameShortcutUnderAnotherKeyMovesTheClaim) {
    Fixture f;
    QuickToolHotkey slot(20, &f.hotkeys, &f.takeover);
    f.takeover.setTakeOver("first", true);
    ASSERT_TRUE(slot.sync(true, controlOptionCommandT, "first"));
    EXPECT_FALSE(f.table.isEnabled(40));
    ASSERT_TRUE(slot.sync(true, controlOptionCommandT, "second"));
    EXPECT_EQ(slot.claimedKey(), "second");
    EXPECT_TRUE(f.table.isEnabled(40)); // "second" is not taken over
}

TEST(QuickToolHotkey, IdsOfRowsAndProfilesNeverMeet) {
    EXPECT_EQ(QuickToolHotkey::commandBarRowID(0), 200u);
    EXPECT_EQ(QuickToolHotkey::commandBarRowID(1499), 1699u);
    EXPECT_EQ(QuickToolHotkey::commandBarRowID(1500), std::nullopt);
    EXPECT_EQ(QuickToolHotkey::commandBarRowID(-1), std::nullopt);
    EXPECT_EQ(QuickToolHotkey::radialMenuProfileID(0), 1700u);
}

TEST(KeepAwakeHotkey, KeepAwakeHotKey) {
    Fixture f;
    KeepAwakeHotkey manager(f.defaults, f.hotkeys, f.takeover);
    int activations = 0;
    manager.onActivate = [&] { ++activations; };
    f.defaults.setValue(DefaultsKey::featureAvailable(AppFeature::keepAwake), true);
    f.defaults.setValue(DefaultsKey::hotkeyEnabled, true);

    manager.syncWithPreferences();
    EXPECT_EQ(manager.registeredShortcut(), GlobalShortcut::keepAwakeDefault);
    EXPECT_TRUE(f.hotkeys.press(40, kAll3));
    testsupport::drainMainQueue();
    EXPECT_EQ(activations, 1);

    // A quick-tool slot on another family does not reach it.
    QuickToolHotkey slot(27, &f.hotkeys, &f.takeover);
    slot.sync(true, controlOptionCommandT, "screenOCRShortcut");
    f.hotkeys.press(17, kAll3);
    testsupport::drainMainQueue();
    EXPECT_EQ(activations, 1);

    // A changed shortcut: the old combination goes, the new one comes.
    f.defaults.setValue(DefaultsKey::keepAwakeShortcut, "control+option:40");
    manager.syncWithPreferences();
    EXPECT_FALSE(f.hotkeys.isRegistered(40, kAll3));
    EXPECT_TRUE(f.hotkeys.isRegistered(40, KM::control | KM::option));

    // Refused: published; switched off: cleared.
    QSignalSpy failed(&manager, &KeepAwakeHotkey::registrationFailedChanged);
    f.hotkeys.setHeldElsewhere(45, KM::control | KM::option, true);
    f.defaults.setValue(DefaultsKey::keepAwakeShortcut, "control+option:45");
    manager.syncWithPreferences();
    EXPECT_TRUE(manager.registrationFailed());
    const int calls = f.hotkeys.calls();
    manager.setEnabled(false);
    EXPECT_FALSE(manager.registrationFailed());
    EXPECT_EQ(failed.size(), 2);
    EXPECT_EQ(f.hotkeys.calls(), calls); // nothing was registered

    // Without the feature it stays off whatever the switch says.
    f.defaults.setValue(DefaultsKey::keepAwakeShortcut, "control+option:40");
    f.defaults.setValue(DefaultsKey::featureAvailable(AppFeature::keepAwake), false);
    manager.syncWithPreferences();
    EXPECT_EQ(f.hotkeys.registrationCount(), 1); // the quick-tool slot alone
}

TEST(ShortcutCapture, SilencesEveryHotKeyAndResyncsTheFeaturesAfterwards) {
    Fixture f;
    f.defaults.setValue(DefaultsKey::featureAvailable(AppFeature::keepAwake), true);
    f.defaults.setValue(DefaultsKey::hotkeyEnabled, true);
    KeepAwakeHotkey::shared().syncWithPreferences();
    QuickToolHotkey slot(27, &f.hotkeys, &f.takeover);
    slot.sync(true, controlOptionCommandT, "screenOCRShortcut");
    ASSERT_EQ(f.hotkeys.registrationCount(), 2);

    QStringList calls;
    const int participant =
        ShortcutCapture::addParticipant({[&] { calls << "switcher begins"; }, [&] { calls << "switcher ends"; }});
    QList<AppFeature> resynced;
    ShortcutCapture::setFeatureResync([&](const QList<AppFeature>& features) {
        resynced = features;
        KeepAwakeHotkey::shared().syncWithPreferences();
        slot.sync(true, controlOptionCommandT, "screenOCRShortcut");
    });

    ShortcutCapture::end(); // without a begin: nothing
    EXPECT_TRUE(resynced.isEmpty());
    ShortcutCapture::begin();
    ShortcutCapture::begin();
    EXPECT_TRUE(ShortcutCapture::isCapturing());
    EXPECT_EQ(f.hotkeys.registrationCount(), 0);
    EXPECT_FALSE(f.hotkeys.press(17, kAll3));
    ShortcutCapture::end();
    EXPECT_EQ(calls, (QStringList{"switcher begins", "switcher ends"}));
    EXPECT_EQ(resynced, GlobalShortcutRole::featuresToSilenceWhileRecording());
    EXPECT_EQ(f.hotkeys.registrationCount(), 2);
    // The participant refers to this test's locals: it leaves with them.
    ShortcutCapture::removeParticipant(participant);
    ShortcutCapture::setFeatureResync({});
}
