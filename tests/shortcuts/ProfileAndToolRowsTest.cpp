#include "ShortcutsTestSupport.h"
#include "core/settings/DefaultsKey.h"
#include "shortcuts/ProfileShortcutRowModel.h"
#include "shortcuts/TakeOverOfferTexts.h"
#include "shortcuts/ToolShortcutRowsModel.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
const GlobalShortcut controlCommandP(35, M::control | M::command);
} // namespace

TEST(ProfileShortcutRow, ShowsStoresAndClearsTheProfilesText) {
    ShortcutsFixture f;
    ProfileShortcutRowModel row(f.l10n);
    QSignalSpy edited(&row, &ProfileShortcutRowModel::edited);
    QSignalSpy stored(&row, &ProfileShortcutRowModel::stored);
    EXPECT_EQ(row.label(), "Shortcut");
    // No shortcut: "None" over the fallback; an unreadable text: the radial menu's default.
    EXPECT_EQ(row.emptyTitle(), "None");
    EXPECT_EQ(row.recorderShortcut(), GlobalShortcut::radialMenuDefault.storageValue());
    row.setShortcutValue("garbage");
    EXPECT_EQ(row.emptyTitle(), QString());
    EXPECT_EQ(row.recorderShortcut(), GlobalShortcut::radialMenuDefault.storageValue());
    EXPECT_EQ(row.shortcutValue(), "garbage");

    row.refused();
    EXPECT_EQ(row.message(), "Use at least Ctrl, Alt or Super with a key.");
    row.recordingChanged(false);
    EXPECT_FALSE(row.message().isEmpty());
    row.recordingChanged(true);
    EXPECT_EQ(row.message(), QString());
    row.notCaptured();
    EXPECT_EQ(row.message(),
              "Nothing was captured. The desktop or another app already uses that combination. Try another one.");
    EXPECT_EQ(edited.count(), 0);

    row.captured(controlCommandP.storageValue());
    EXPECT_EQ(row.shortcutValue(), controlCommandP.storageValue());
    EXPECT_EQ(row.recorderShortcut(), controlCommandP.storageValue());
    EXPECT_EQ(row.message(), QString());
    row.cleared();
    EXPECT_EQ(row.shortcutValue(), QString());
    EXPECT_EQ(row.emptyTitle(), "None");
    ASSERT_EQ(edited.count(), 2);
    EXPECT_EQ(edited.at(0).at(0).toString(), controlCommandP.storageValue());
    EXPECT_EQ(edited.at(1).at(0).toString(), QString());
    EXPECT_EQ(stored.count(), 2);
}

TEST(ToolShortcutRows, TheToolsSwitchGovernsItsRowAndWarningAndResyncs) {
    ShortcutsFixture f;
    f.install({AppFeature::screenshot, AppFeature::colorPicker});
    auto* row = new ShortcutPreferenceRowModel(f.rowServices(), GlobalShortcutRole::screenshot);
    ToolShortcutRowsModel tool(f.defaults, f.l10n, row);
    int syncs = 0;
    tool.setSync([&] { ++syncs; });
    tool.setRoleKey("screenshotShortcut");
    tool.setEnabledKey("screenshotShortcutEnabled");
    tool.setCaptureMenuKey("screenshotShowCaptureMenuOnShortcut");
    tool.setRegistrationFailed(true);
    EXPECT_EQ(tool.shortcutTitle(), "Screenshot");
    EXPECT_EQ(tool.captureMenuTitle(), "Show capture menu when using keyboard shortcut");
    EXPECT_FALSE(tool.shortcutEnabled());
    EXPECT_FALSE(row->isEnabled());
    EXPECT_TRUE(tool.showsCaptureMenu());
    EXPECT_EQ(tool.warning(), QString());

    tool.setShortcutEnabled(true);
    EXPECT_TRUE(row->isEnabled());
    EXPECT_EQ(tool.warning(), "The desktop rejected this shortcut. Choose another one.");
    EXPECT_EQ(syncs, 1);
    tool.setShowsCaptureMenu(false);
    EXPECT_FALSE(f.defaults.boolValue("screenshotShowCaptureMenuOnShortcut"));
    EXPECT_EQ(syncs, 1);
    tool.setShortcutEnabled(false);
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(tool.warning(), QString());
    tool.setShortcutEnabled(true);

    // The colour picker's shortcut is free while its own shortcut is off, taken while it is on.
    f.defaults.setValue("colorPickerShortcutEnabled", true);
    row->capture(GlobalShortcut::colorPickerDefault);
    EXPECT_EQ(row->errorText(), "This shortcut is already used by Color picker.");
    f.defaults.setValue("colorPickerShortcutEnabled", false);
    row->capture(GlobalShortcut::colorPickerDefault);
    EXPECT_EQ(row->errorText(), std::nullopt);
    EXPECT_EQ(f.defaults.stringValue("screenshotShortcut"), GlobalShortcut::colorPickerDefault.storageValue());
    EXPECT_EQ(syncs, 4);
}

TEST(TakeOverOffer, NamesTheShortcutAndFollowsTheLanguage) {
    ShortcutsFixture f;
    TakeOverOfferTexts texts(f.l10n);
    QSignalSpy changed(&texts, &TakeOverOfferTexts::changed);
    texts.setShortcut(GlobalShortcut(37, M::control | M::option | M::command).storageValue());
    EXPECT_EQ(texts.message(), "The desktop uses Ctrl+Alt+Super+L for one of its own shortcuts.");
    EXPECT_EQ(texts.dismissTitle(), "Don’t take over");
    EXPECT_EQ(texts.acceptTitle(), "Take over while Quorvelle runs");
    EXPECT_EQ(texts.caption(), "The desktop gets the key back whenever Quorvelle is not running or this feature is off.");
    ASSERT_TRUE(f.l10n.setLanguage(AppLanguage::ptBR));
    const Strings& pt = Strings::forLanguage(AppLanguage::ptBR);
    EXPECT_TRUE(texts.message().contains("Ctrl+Alt+Super+L"));
    EXPECT_NE(texts.message(), "The desktop uses Ctrl+Alt+Super+L for one of its own shortcuts.");
    EXPECT_EQ(texts.acceptTitle(), pt.shortcutTakeOverAction);
    EXPECT_EQ(changed.count(), 2);
}
