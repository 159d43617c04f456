// The quick toggles' view model over simulated services and the panel's recording doubles: which
// rows are listed, screen actions that wait for the popover to close, clicks and states.

#include "PanelContentDoubles.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"
#include "quicktools/QuickTogglesModel.h"
#include "quicktools/QuickTogglesService.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

class QuickTogglesModelTest : public ::testing::Test, protected Doubles {
protected:
    platform::SimSystemActions actions;
    platform::SimAppearance appearance;
    platform::SimDialogService dialogs;
    QuickTogglesService toggles{defaults, actions, appearance, clock, dialogs,
                                [] { return QuickTogglesService::FileManagerAccess::granted; }};

    std::unique_ptr<QuickTogglesModel> make() {
        return std::make_unique<QuickTogglesModel>(
            QuickTogglesModel::Services{defaults, clock, toggles, interaction, sources, permissions()});
    }
};

TEST_F(QuickTogglesModelTest, RowsNeedTheirFeatureTheirServiceAndThisDesktop) {
    install({AppFeature::quickToggles});
    actions.setCanTurnDisplaysOff(false);
    auto model = make();
    EXPECT_EQ(listed(model->rows()), QStringList({"darkMode", "desktopIcons", "ejectDisks", "emptyTrash", "hiddenFiles",
                                                  "lockScreen", "screenSaver"}));

    // The keyboard light needs a readable backlight, the microphone its feature and its service.
    std::optional<bool> light;
    sources.provideToggle("keyboardLight", {[&] { return light; }, [&](bool on) { light = on; }, {}});
    sources.provideToggle("micMute", {[] { return std::optional<bool>(false); }, [](bool) {}, {}});
    EXPECT_FALSE(listed(model->rows()).contains("keyboardLight"));
    EXPECT_FALSE(listed(model->rows()).contains("micMute"));
    light = false;
    install({AppFeature::micMute});
    settle();
    EXPECT_TRUE(listed(model->rows()).contains("keyboardLight"));
    EXPECT_TRUE(listed(model->rows()).contains("micMute"));
    model->setOn("keyboardLight", true);
    EXPECT_EQ(light, true);

    // Every row hidden: an empty list, until edit mode.
    for (QuickToggleAction action : allQuickToggleActions)
        model->setShown(rawValue(action), false);
    settle();
    EXPECT_EQ(listed(model->rows()), QStringList());
    model->setEditing(true);
    EXPECT_EQ(listed(model->rows()).size(), 9);
    // Reset shows every row again, the microphone's under its own key.
    model->setEditing(false);
    model->reset();
    settle();
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("panelUtilityMicMute")));
    EXPECT_EQ(listed(model->rows()).size(), 9);
}

TEST_F(QuickTogglesModelTest, ScreenActionsCloseThePopoverFirstAndRunAMomentLater) {
    install({AppFeature::quickToggles});
    auto model = make();
    QSignalSpy dismissed(model.get(), &QuickTogglesModel::dismissRequested);
    model->trigger("lockScreen");
    EXPECT_EQ(log, QStringList({"closePopover"}));
    EXPECT_EQ(dismissed.size(), 1);
    settle();
    EXPECT_FALSE(actions.isLocked());
    clock.advance(0.15);
    settle();
    EXPECT_TRUE(actions.isLocked());

    model->trigger("displayOff");
    model.reset(); // the list went with the popover
    clock.advance(0.15);
    settle();
    EXPECT_TRUE(actions.displaysAreOff());
    EXPECT_EQ(actions.calls(), QStringList({"lockScreen", "turnDisplaysOff"}));

    // On the quick launcher's page the launcher hides itself; the popover is not touched.
    log.clear();
    model = make();
    model->setProperty("dismissesPopover", false);
    QSignalSpy launcherDismissed(model.get(), &QuickTogglesModel::dismissRequested);
    model->trigger("screenSaver");
    EXPECT_EQ(launcherDismissed.size(), 1);
    EXPECT_EQ(log, QStringList());
    clock.advance(0.15);
    settle();
    EXPECT_TRUE(actions.screenSaverRuns());
}

TEST_F(QuickTogglesModelTest, ClicksRunTheServiceAndRowsFollowItsStates) {
    install({AppFeature::quickToggles});
    auto model = make();
    model->trigger("darkMode");
    EXPECT_EQ(appearance.colorScheme(), platform::ColorScheme::dark);
    // The title follows the view's own scheme.
    EXPECT_EQ(rowOf(model->rows(), "darkMode").value("title"), "Switch to dark mode");
    model->setViewIsDark(true);
    EXPECT_EQ(rowOf(model->rows(), "darkMode").value("title"), "Switch to light mode");

    // A running action's row is disabled until it is done.
    actions.setVolumes({{"sdb1", "STICK", "", "/media/u/STICK", false, true, true, true, false}});
    settle();
    EXPECT_EQ(rowOf(model->rows(), "ejectDisks").value("caption"), "Safely ejects every external disk.");
    model->trigger("ejectDisks");
    EXPECT_FALSE(rowOf(model->rows(), "ejectDisks").value("enabled").toBool());
    EXPECT_EQ(rowOf(model->rows(), "ejectDisks").value("caption"), "Ejecting…");
    settle();
    EXPECT_TRUE(rowOf(model->rows(), "ejectDisks").value("enabled").toBool());
    EXPECT_EQ(rowOf(model->rows(), "ejectDisks").value("caption"), "No external disk ready to eject.");

    // Emptying the trash asks first; the popover stays while the question is up.
    bool keptOpen = false;
    dialogs.answerNextConfirmation(true);
    actions.setTrashItems(3);
    QObject::connect(&toggles, &QuickTogglesService::statesChanged, model.get(),
                     [&] { keptOpen = keptOpen || interaction.isPresentingPopoverModal(); });
    model->trigger("emptyTrash");
    settle();
    EXPECT_EQ(actions.trashItems(), 0);
    EXPECT_EQ(dialogs.confirmations().size(), 1);
    EXPECT_TRUE(keptOpen);
    EXPECT_FALSE(interaction.isPresentingPopoverModal());
}

TEST_F(QuickTogglesModelTest, WhileOnScreenThePanelsListKeepsThePopoverOpen) {
    install({AppFeature::quickToggles});
    auto model = make();
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen());
    model->contentShown();
    EXPECT_TRUE(interaction.viewKeepsPopoverOpen());
    model.reset();
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen());

    model = make();
    model->setProperty("dismissesPopover", false);
    model->contentShown();
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen()) << "the quick launcher's page";
}

TEST_F(QuickTogglesModelTest, AMissingPermissionOffersTheAutomationSettings) {
    install({AppFeature::quickToggles});
    QuickTogglesService denied{defaults, actions, appearance, clock, dialogs,
                               [] { return QuickTogglesService::FileManagerAccess::denied; }};
    QuickTogglesModel model({defaults, clock, denied, interaction, sources, permissions()});
    dialogs.answerNextConfirmation(true);
    denied.emptyTrash();
    const QVariantMap row = rowOf(model.rows(), "emptyTrash");
    EXPECT_TRUE(row.value("needsAttention").toBool());
    EXPECT_TRUE(row.value("hasPermissionAction").toBool());
    model.requestPermission("emptyTrash");
    model.requestPermission("darkMode");
    EXPECT_EQ(log, QStringList({"automation settings"}));
}
