#include "TestEnvironment.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/SimClock.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"
#include "quicktools/QuickTogglesService.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using platform::FileManagerSetting;
using platform::MountedVolume;
using Action = platform::SimSystemActions::Action;
using Error = platform::SystemActions::Error;
using RunState = QuickTogglesService::RunState;
using Access = QuickTogglesService::FileManagerAccess;
using T = QuickToggleAction;

inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }

namespace {

class QuickTogglesServiceTest : public ::testing::Test {
protected:
    void SetUp() override { defaults.setValue(availabilityKey(AppFeature::quickToggles), true); }

    // Lets the desktop's answers arrive.
    void settle() { testsupport::drainMainQueue(); }

    platform::SimUserDefaults defaults;
    platform::SimSystemActions actions;
    platform::SimAppearance appearance;
    platform::SimClock clock;
    platform::SimDialogService dialogs;
    Access access = Access::granted;
    QuickTogglesService service{defaults, actions, appearance, clock, dialogs, [this] { return access; }};
};

} // namespace

TEST_F(QuickTogglesServiceTest, NothingRunsWhileTheQuickTogglesAreNotInstalled) {
    defaults.setValue(availabilityKey(AppFeature::quickToggles), false);
    dialogs.answerNextConfirmation(true);
    service.toggleDarkMode();
    service.emptyTrash();
    service.toggleHiddenFiles();
    service.ejectAllDisks();
    service.lockScreen();
    service.startScreenSaver();
    service.turnDisplayOff();
    settle();
    EXPECT_EQ(actions.calls(), QStringList());
    EXPECT_TRUE(dialogs.confirmations().isEmpty());
    EXPECT_EQ(appearance.colorScheme(), platform::ColorScheme::light);
}

TEST_F(QuickTogglesServiceTest, DarkModeSwitchesTheDesktopAndAFailureShowsForAWhile) {
    QSignalSpy states(&service, &QuickTogglesService::statesChanged);
    service.toggleDarkMode();
    EXPECT_EQ(appearance.colorScheme(), platform::ColorScheme::dark);
    EXPECT_EQ(service.systemAppearanceIsDark(), true);
    EXPECT_EQ(service.state(T::darkMode), std::nullopt);
    EXPECT_EQ(states.size(), 2) << "running, then idle";
    service.toggleDarkMode();
    EXPECT_EQ(appearance.colorScheme(), platform::ColorScheme::light);

    appearance.setSwitchable(false);
    EXPECT_FALSE(service.canPerform(T::darkMode));
    service.toggleDarkMode();
    EXPECT_EQ(service.state(T::darkMode), RunState::failed);
    clock.advance(2.3);
    EXPECT_EQ(service.state(T::darkMode), RunState::failed);
    clock.advance(0.2);
    EXPECT_EQ(service.state(T::darkMode), std::nullopt);
}

TEST_F(QuickTogglesServiceTest, FileManagerSettingsFlipAndAreMissingWhereTheDesktopHasNone) {
    EXPECT_FALSE(service.hiddenFilesShown());
    EXPECT_TRUE(service.desktopIconsShown());
    QSignalSpy system(&service, &QuickTogglesService::systemStateChanged);
    service.toggleHiddenFiles();
    service.toggleDesktopIcons();
    EXPECT_TRUE(service.hiddenFilesShown());
    EXPECT_FALSE(service.desktopIconsShown());
    EXPECT_EQ(system.size(), 2);

    actions.setFailure(Action::setFileManagerSetting, Error::failed);
    service.toggleHiddenFiles();
    EXPECT_EQ(service.state(T::hiddenFiles), RunState::failed);
    EXPECT_TRUE(service.hiddenFilesShown());

    // A desktop without the setting: the defaults stand, and the toggle cannot be offered.
    actions.setFileManagerSettingMissing(FileManagerSetting::showDesktopIcons);
    EXPECT_TRUE(service.desktopIconsShown());
    EXPECT_FALSE(service.canPerform(T::desktopIcons));
    EXPECT_TRUE(service.canPerform(T::hiddenFiles));
}

TEST_F(QuickTogglesServiceTest, EjectAllEjectsOnlyTheOfferedVolumesOneAfterTheOther) {
    const MountedVolume system{"nvme", "", "", "/", true, false, false, true, true};
    const MountedVolume internal{"data", "Data", "", "/data", true, false, false, true, false};
    const MountedVolume backup{"sdb1", "Backup", "B-1", "/media/u/Backup", false, true, true, true, false};
    const MountedVolume stick{"sdc1", "STICK", "S-1", "/media/u/STICK", false, true, true, true, false};
    const MountedVolume card{"mmc", "CARD", "C-1", "/media/u/CARD", false, true, true, true, false};
    actions.setVolumes({system, internal, backup, stick, card});
    defaults.setValue(DefaultsKey::diskEjectExcludedVolumes, QStringList{"BACKUP"});
    EXPECT_EQ(service.ejectableVolumeCount(), 2);

    service.ejectAllDisks();
    EXPECT_EQ(service.state(T::ejectDisks), RunState::running);
    service.ejectAllDisks(); // ignored while running
    settle();
    EXPECT_EQ(actions.calls(), QStringList({"eject sdc1", "eject mmc"}));
    EXPECT_EQ(service.state(T::ejectDisks), std::nullopt);
    EXPECT_EQ(service.ejectableVolumeCount(), 0);

    // Nothing to eject: done without a failure.
    service.ejectAllDisks();
    EXPECT_EQ(service.state(T::ejectDisks), std::nullopt);

    actions.setVolumes({stick});
    actions.setFailure(Action::eject, Error::failed);
    service.ejectAllDisks();
    settle();
    EXPECT_EQ(service.state(T::ejectDisks), RunState::failed);
}

TEST_F(QuickTogglesServiceTest, EmptyingTheTrashAsksFirstAndMarksAMissingPermission) {
    actions.setTrashItems(4);
    // Declined: nothing happens and no state is set.
    dialogs.answerNextConfirmation(false);
    service.emptyTrash();
    settle();
    ASSERT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_EQ(dialogs.confirmations().first().title, "Empty the Trash?");
    EXPECT_EQ(dialogs.confirmations().first().text, "All items in the Trash will be removed. This cannot be undone.");
    EXPECT_EQ(dialogs.confirmations().first().actionTitle, "Empty the Trash");
    EXPECT_EQ(actions.trashItems(), 4);
    EXPECT_EQ(service.state(T::emptyTrash), std::nullopt);

    dialogs.answerNextConfirmation(true);
    service.emptyTrash();
    EXPECT_EQ(service.state(T::emptyTrash), RunState::running);
    settle();
    EXPECT_EQ(actions.trashItems(), 0);
    EXPECT_EQ(service.state(T::emptyTrash), std::nullopt);

    // Without access to the file manager it does not even try, and the mark stays until granted.
    access = Access::denied;
    actions.setTrashItems(2);
    dialogs.answerNextConfirmation(true);
    service.emptyTrash();
    settle();
    EXPECT_EQ(actions.trashItems(), 2);
    EXPECT_EQ(service.state(T::emptyTrash), RunState::needsPermission);
    clock.advance(10);
    service.refreshPermissionStates();
    EXPECT_EQ(service.state(T::emptyTrash), RunState::needsPermission);
    access = Access::granted;
    service.refreshPermissionStates();
    EXPECT_EQ(service.state(T::emptyTrash), std::nullopt);

    actions.setFailure(Action::emptyTrash, Error::refused);
    dialogs.answerNextConfirmation(true);
    service.emptyTrash();
    settle();
    EXPECT_EQ(service.state(T::emptyTrash), RunState::needsPermission);
    actions.setFailure(Action::emptyTrash, Error::failed);
    dialogs.answerNextConfirmation(true);
    service.emptyTrash();
    settle();
    EXPECT_EQ(service.state(T::emptyTrash), RunState::failed);
    // A new run meanwhile keeps its own state when the old failure's time is up.
    actions.setFailure(Action::emptyTrash, std::nullopt);
    clock.advance(1);
    dialogs.answerNextConfirmation(true);
    service.emptyTrash();
    EXPECT_EQ(service.state(T::emptyTrash), RunState::running);
    clock.advance(2);
    EXPECT_EQ(service.state(T::emptyTrash), RunState::running);
    settle();
    EXPECT_EQ(service.state(T::emptyTrash), std::nullopt);
}

TEST_F(QuickTogglesServiceTest, ScreenActionsLockOrElseStartTheScreenSaverAndReportDisplayFailures) {
    service.lockScreen();
    settle();
    EXPECT_TRUE(actions.isLocked());
    EXPECT_FALSE(actions.screenSaverRuns());

    actions.setFailure(Action::lockScreen, Error::unavailable);
    service.lockScreen();
    settle();
    EXPECT_TRUE(actions.screenSaverRuns());
    EXPECT_EQ(service.state(T::lockScreen), std::nullopt) << "no state is tracked";

    service.turnDisplayOff();
    EXPECT_EQ(service.state(T::displayOff), RunState::running);
    settle();
    EXPECT_TRUE(actions.displaysAreOff());
    EXPECT_EQ(service.state(T::displayOff), std::nullopt);

    actions.setCanTurnDisplaysOff(false);
    EXPECT_FALSE(service.canPerform(T::displayOff));
    service.turnDisplayOff();
    settle();
    EXPECT_EQ(service.state(T::displayOff), RunState::failed);
    EXPECT_EQ(actions.calls(), QStringList({"lockScreen", "lockScreen", "startScreenSaver", "turnDisplaysOff",
                                            "turnDisplaysOff"}));
}
