// The Shortcuts page of the real application on an X11 screen, driven by real input (XTest through
// xdotool): a click on the keep-awake recorder takes the keyboard, the combination typed next is
// stored and fires as the hot key while the old one no longer does; Escape cancels a recording;
// a combination another shortcut holds shows the conflict. Screenshots of each step are left in
// the build tree to be looked at.

#include "OnScreenSupport.h"
#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "keepawake/KeepAwakeHotkey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "settings/SettingsRouter.h"
#include "shortcuts/ShortcutCapture.h"
#include "shortcuts/ShortcutRecordingTap.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

using testsupport::itemNamed;
using onscreen::xdotool;

bool clickOn(QQuickItem* item) { return onscreen::clickAt(onscreen::centreOf(item)); }

void saveScreen(const QString& name) { onscreen::saveScreen(QStringLiteral(QUORVELLE_RENDER_DIR), name); }

} // namespace

TEST(ShortcutsOnScreen, ARecordedCombinationFiresEscapeCancelsAndAHeldOneShowsItsOwner) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    QUORVELLE_REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool");
    platform::Platform platform(platform::Platform::Mode::Native);
    AppDelegate delegate(platform, platform.userDefaults(), platform.clock());
    const auto modules = makeAppModules(delegate, platform);
    for (const auto& module : modules)
        module->attach(delegate.lifecycle());
    delegate.applicationDidFinishLaunching();
    platform::UserDefaults& defaults = platform.userDefaults();
    FeatureRuntime::shared().setAvailable({AppFeature::keepAwake, AppFeature::shelf}, true, false);
    defaults.setValue(DefaultsKey::hotkeyEnabled, true);
    defaults.setValue(DefaultsKey::shelfEnabled, true);
    defaults.setValue(DefaultsKey::shelfShortcutEnabled, true);
    // What the keep-awake module will bind: its hot key follows the settings at every re-sync.
    int presses = 0;
    KeepAwakeHotkey& hotkey = KeepAwakeHotkey::shared();
    hotkey.onActivate = [&] { ++presses; };
    FeatureServices::shared().bind(AppFeature::keepAwake, [&hotkey] { hotkey.syncWithPreferences(); });
    FeatureRuntime::shared().sync({AppFeature::keepAwake});
    ASSERT_EQ(hotkey.registeredShortcut(), GlobalShortcut::keepAwakeDefault);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+k")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses == 1; }, 5000));

    const Strings& s = L10n::shared().s();
    SettingsRouter::shared().request({SettingsPage::shortcuts, std::nullopt});
    delegate.lifecycle().perform(ShellAction::openSettingsWindow);
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = onscreen::windowTitled(s.settingsTitle)) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QQuickItem* recorder = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return (recorder = itemNamed(window->contentItem(), QStringLiteral("recorder:keepAwakeShortcut"))) != nullptr &&
               recorder->isVisible() && recorder->width() > 0;
    }));
    QQuickItem* message = itemNamed(window->contentItem(), QStringLiteral("message:keepAwakeShortcut"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("shortcuts-page.png"));

    // A click starts a recording: the hot keys are silenced and the keyboard is the recorder's.
    ShortcutRecordingTap& tap = ShortcutRecordingTap::shared();
    ASSERT_TRUE(clickOn(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tap.isGrabbing() && ShortcutCapture::isCapturing(); }, 5000));
    EXPECT_EQ(recorder->property("text").toString(), s.shortcutPressKeys);
    EXPECT_EQ(message->property("text").toString(), "Press the new shortcut Escape cancels.");
    EXPECT_EQ(hotkey.registeredShortcut(), std::nullopt);
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("shortcuts-recording.png"));

    // Control-Alt-Super-J is stored and registered in place of the old combination.
    const GlobalShortcut controlOptionCommandJ(38, GlobalShortcutModifiers::control | GlobalShortcutModifiers::option |
                                                       GlobalShortcutModifiers::command);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+j")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShortcutCapture::isCapturing() && !tap.isGrabbing(); }, 5000));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeShortcut), controlOptionCommandJ.storageValue());
    EXPECT_EQ(hotkey.registeredShortcut(), controlOptionCommandJ);
    EXPECT_EQ(recorder->property("text").toString(), controlOptionCommandJ.displayString());
    EXPECT_EQ(message->property("text").toString(), QString());
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("shortcuts-recorded.png"));

    // Keys arrive in order: once the new combination has fired, the old one would have too.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+k"), QStringLiteral("ctrl+alt+super+j")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses == 2; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(presses, 2);

    // Escape cancels: nothing is stored, nothing is said, the hot key is back.
    ASSERT_TRUE(clickOn(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tap.isGrabbing(); }, 5000));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShortcutCapture::isCapturing() && !tap.isGrabbing(); }, 5000));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeShortcut), controlOptionCommandJ.storageValue());
    EXPECT_EQ(recorder->property("text").toString(), controlOptionCommandJ.displayString());
    EXPECT_EQ(message->property("text").toString(), QString());
    EXPECT_EQ(hotkey.registeredShortcut(), controlOptionCommandJ);
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("shortcuts-cancelled.png"));

    // The shelf's combination is taken: the row names its owner and keeps its own.
    ASSERT_TRUE(clickOn(recorder));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tap.isGrabbing(); }, 5000));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+d")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShortcutCapture::isCapturing() && !tap.isGrabbing(); }, 5000));
    EXPECT_EQ(message->property("text").toString(), "This shortcut is already used by Shelf.");
    EXPECT_EQ(defaults.stringValue(DefaultsKey::keepAwakeShortcut), controlOptionCommandJ.storageValue());
    EXPECT_EQ(recorder->property("text").toString(), controlOptionCommandJ.displayString());
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("shortcuts-conflict.png"));

    delegate.applicationWillTerminate();
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
