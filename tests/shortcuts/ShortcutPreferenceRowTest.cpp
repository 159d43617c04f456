#include "ShortcutsTestSupport.h"
#include "core/localization/FeatureStrings.h"
#include "core/settings/DefaultsKey.h"
#include "shortcuts/ShortcutPreferenceRowModel.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {
using M = GlobalShortcutModifiers;
using R = GlobalShortcutRole;

const M controlOptionCommand = M::control | M::option | M::command;
const GlobalShortcut controlOptionCommandK(40, controlOptionCommand);
const GlobalShortcut controlOptionCommandL(37, controlOptionCommand);
const GlobalShortcut controlOptionCommandJ(38, controlOptionCommand);

struct Row : ShortcutsFixture {
    explicit Row(R role = R::shelf) : model(rowServices(), role) {
        install({AppFeature::keepAwake, AppFeature::shelf, AppFeature::radialMenu});
        model.setOnChange([this] { ++changes; });
        // The desktop uses control-option-command-L for one of its own shortcuts.
        desktopShortcut(30, 37, control | option | command);
    }
    QString stored() const { return defaults.stringValue(model.role().storageKey()).value_or(QString()); }
    QString conflict(const QString& owner) const { return QStringLiteral("This shortcut is already used by %1.").arg(owner); }

    ShortcutPreferenceRowModel model;
    int changes = 0;
};
} // namespace

TEST(ShortcutPreferenceRow, ConflictsWithRolesTheOwnerAndTheDesktopStoreNothing) {
    struct Case {
        const char* what;
        R role;
        bool keepAwakeOn;
        bool includeInactive;
        GlobalShortcut captured;
        std::optional<QString> ownerConflict;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {"another role that is on", R::shelf, true, false, controlOptionCommandK, {}, "Keep awake"},
        {"another role that is off", R::shelf, false, false, controlOptionCommandK, {}, ""},
        {"another role that is off, inactive ones included", R::shelf, false, true, controlOptionCommandK, {}, "Keep awake"},
        {"the owner's own test", R::shelf, true, false, controlOptionCommandJ, "Left half", "Left half"},
        {"the desktop, for a role that cannot take over", R::radialMenu, true, false, controlOptionCommandL, {}, "GNOME"},
        {"its own shortcut", R::keepAwake, true, false, controlOptionCommandK, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row row(c.role);
        row.defaults.setValue(DefaultsKey::hotkeyEnabled, c.keepAwakeOn);
        row.model.setIncludeInactiveConflicts(c.includeInactive);
        row.model.setAdditionalConflict([&](const GlobalShortcut&) { return c.ownerConflict; });
        row.model.capture(c.captured);
        if (c.message.isEmpty()) {
            EXPECT_EQ(row.stored(), c.captured.storageValue());
            EXPECT_EQ(row.model.errorText(), std::nullopt);
            EXPECT_EQ(row.changes, 1);
        } else {
            EXPECT_EQ(row.model.errorText(), row.conflict(c.message));
            EXPECT_TRUE(row.model.messageIsWarning());
            EXPECT_EQ(row.stored(), QString());
            EXPECT_EQ(row.model.recorderShortcut(), c.role == R::keepAwake ? QString() : R(c.role).defaultShortcut().storageValue());
            EXPECT_EQ(row.changes, 0);
        }
    }
}

TEST(ShortcutPreferenceRow, TheDesktopsShortcutIsOfferedAndTakenOverOnlyWhenAccepted) {
    Row row;
    QSignalSpy stored(&row.model, &ShortcutPreferenceRowModel::stored);
    row.model.capture(controlOptionCommandL);
    EXPECT_EQ(row.model.pendingTakeOver(), controlOptionCommandL);
    EXPECT_EQ(row.model.recorderShortcut(), controlOptionCommandL.storageValue());
    EXPECT_EQ(row.stored(), QString());
    EXPECT_EQ(row.changes, 0);

    // Dismissed: nothing stored, the desktop named, the recorder back on the stored shortcut.
    row.model.dismissTakeOver();
    EXPECT_EQ(row.model.pendingTakeOver(), std::nullopt);
    EXPECT_EQ(row.model.errorText(), row.conflict("GNOME"));
    EXPECT_EQ(row.model.recorderShortcut(), GlobalShortcut::shelfDefault.storageValue());
    EXPECT_FALSE(row.takeover.isTakenOver("shelfShortcut"));

    // A new recording withdraws the message; accepting stores and takes over, once.
    row.model.recordingChanged(true);
    EXPECT_EQ(row.model.errorText(), std::nullopt);
    EXPECT_EQ(row.model.message(), "Press the new shortcut Escape cancels.");
    EXPECT_FALSE(row.model.messageIsWarning());
    row.model.recordingChanged(false);
    row.model.capture(controlOptionCommandL);
    row.model.acceptTakeOver();
    EXPECT_EQ(row.stored(), controlOptionCommandL.storageValue());
    EXPECT_TRUE(row.takeover.isTakenOver("shelfShortcut"));
    EXPECT_EQ(row.model.pendingTakeOver(), std::nullopt);
    EXPECT_EQ(row.changes, 1);
    EXPECT_EQ(stored.count(), 1);

    // The same shortcut again keeps the take-over without a new offer.
    row.model.capture(controlOptionCommandL);
    EXPECT_EQ(row.model.pendingTakeOver(), std::nullopt);
    EXPECT_TRUE(row.takeover.isTakenOver("shelfShortcut"));
    EXPECT_EQ(row.changes, 2);

    // A shortcut the desktop does not use withdraws the take-over.
    row.model.capture(controlOptionCommandJ);
    EXPECT_EQ(row.stored(), controlOptionCommandJ.storageValue());
    EXPECT_FALSE(row.takeover.isTakenOver("shelfShortcut"));
    EXPECT_EQ(row.changes, 3);
}

TEST(ShortcutPreferenceRow, AnOfferPendingWhileAnotherRecordingStartsIsWithdrawn) {
    Row row;
    row.model.capture(controlOptionCommandL);
    ASSERT_TRUE(row.model.pendingTakeOver());
    row.model.recordingChanged(true);
    EXPECT_EQ(row.model.pendingTakeOver(), std::nullopt);
    EXPECT_EQ(row.model.recorderShortcut(), GlobalShortcut::shelfDefault.storageValue());
    // An unreadable stored text counts as no shortcut: the desktop's shortcut is offered again.
    row.defaults.setValue("shelfShortcut", "garbage");
    row.takeover.setTakeOver("shelfShortcut", true);
    row.model.capture(controlOptionCommandL);
    EXPECT_EQ(row.model.pendingTakeOver(), controlOptionCommandL);
}

TEST(ShortcutPreferenceRow, ResetRefusalsAndLanguage) {
    Row row;
    EXPECT_FALSE(row.model.resetEnabled());
    row.model.capture(controlOptionCommandJ);
    EXPECT_TRUE(row.model.resetEnabled());
    row.model.setEnabled(false);
    EXPECT_FALSE(row.model.resetEnabled());
    row.model.setEnabled(true);

    row.takeover.setTakeOver("shelfShortcut", true);
    row.model.refused();
    EXPECT_EQ(row.model.errorText(), "Use at least Ctrl, Alt or Super with a key.");
    row.model.reset();
    EXPECT_EQ(row.stored(), GlobalShortcut::shelfDefault.storageValue());
    EXPECT_FALSE(row.takeover.isTakenOver("shelfShortcut"));
    EXPECT_EQ(row.model.errorText(), std::nullopt);
    EXPECT_FALSE(row.model.resetEnabled());
    EXPECT_EQ(row.changes, 2);

    row.model.notCaptured();
    EXPECT_EQ(row.model.errorText(),
              "Nothing was captured. The desktop or another app already uses that combination. Try another one.");
    ASSERT_TRUE(row.l10n.setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(row.model.errorText(), std::nullopt);
    EXPECT_EQ(row.model.title(), Strings::forLanguage(AppLanguage::ptBR).shelfHotkeyLabel);
    EXPECT_EQ(row.changes, 2);
}

TEST(ShortcutPreferenceRow, TheSuperKeyAlternativeOfTheStoredShortcut) {
    Row row(R::keepAwake);
    EXPECT_EQ(row.model.superKeyAlternative(), QString());
    row.model.setShowsSuperKeyAlternative(true);
    // The default chord is all four modifiers; control-option-command-K is not it.
    EXPECT_EQ(row.model.superKeyAlternative(), QString());
    row.model.setSuperKeyModifiers(controlOptionCommand);
    EXPECT_EQ(row.model.superKeyAlternativeLabel(), "Caps Lock + K");
    EXPECT_EQ(row.model.superKeyAlternative(), "or Caps Lock + K");
    row.defaults.setValue(DefaultsKey::superKeySource, "rightCommand");
    EXPECT_EQ(row.model.superKeyAlternative(), "or Right Super + K");
    // Computed from the stored shortcut even while an offer is pending.
    row.desktopShortcut(31, 38, ShortcutsFixture::control | ShortcutsFixture::option | ShortcutsFixture::command);
    row.model.capture(controlOptionCommandJ);
    ASSERT_TRUE(row.model.pendingTakeOver());
    EXPECT_EQ(row.model.superKeyAlternative(), "or Right Super + K");
}
