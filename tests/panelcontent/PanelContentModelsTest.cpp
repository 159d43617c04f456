// The sections' view models over simulated services and recording doubles: which rows are
// listed, counts, reset, switch setters, pages, and starts that wait for the popover to close.

#include "PanelContentDoubles.h"
#include "core/features/FeatureServices.h"
#include "panel/PanelLayout.h"
#include "panelcontent/QuickControlsModel.h"
#include "panelcontent/UtilitiesModel.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

// ---------------------------------------------------------------------------------------------
// Utilities

class UtilitiesModelTest : public ::testing::Test, protected Doubles {
protected:
    std::unique_ptr<UtilitiesModel> make() {
        return std::make_unique<UtilitiesModel>(
            UtilitiesModel::Services{defaults, clock, interaction, sources, permissions()});
    }
    void provideStart(const char* tile) {
        sources.provideToolStart(QLatin1String(tile), [this, tile] { log << QStringLiteral("start ") + tile; });
    }
    void providePage(const char* page) {
        sources.provideToolPage(QLatin1String(page), QUrl(QStringLiteral("qrc:/pages/") + QLatin1String(page)));
    }
};

TEST_F(UtilitiesModelTest, ATileIsListedWhenInstalledWithItsToolAndShownOrInEditMode) {
    install({AppFeature::screenshot, AppFeature::cleaner, AppFeature::homebrew, AppFeature::colorPicker});
    auto model = make();
    EXPECT_EQ(listed(model->rows()), QStringList()) << "no tool is built yet";

    provideStart("screenshot");
    providePage("cleaner");
    providePage("homebrew");
    provideStart("scratchpad"); // not installed
    EXPECT_EQ(listed(model->rows()), QStringList({"cleaner", "homebrew", "screenshot"}));

    model->setShown("cleaner", false);
    settle();
    EXPECT_EQ(listed(model->rows()), QStringList({"homebrew", "screenshot"}));
    model->setEditing(true);
    EXPECT_EQ(listed(model->rows()), QStringList({"cleaner", "homebrew", "screenshot"}));
    EXPECT_FALSE(rowOf(model->rows(), "cleaner").value("shown").toBool());
    defaults.setValue(availabilityKey(AppFeature::homebrew), false);
    settle();
    EXPECT_EQ(listed(model->rows()), QStringList({"cleaner", "screenshot"})) << "uninstalled: not even in edit mode";

    // Reset: every tile shown again, the default order back.
    PanelLayout::setItemOrder(defaults, DefaultsKey::panelUtilityOrder, {"cleaner", "screenshot"});
    model->reset();
    settle();
    EXPECT_TRUE(rowOf(model->rows(), "cleaner").value("shown").toBool());
    EXPECT_FALSE(defaults.isStored(DefaultsKey::panelUtilityOrder));
    EXPECT_EQ(model->defaultOrder().first(), "screenshot");
    EXPECT_EQ(model->defaultOrder().size(), 18);
}

TEST_F(UtilitiesModelTest, ToolsThatTakeTheScreenStartAfterThePopoverClosed) {
    install({AppFeature::screenshot, AppFeature::scratchpad, AppFeature::cleaningMode});
    provideStart("screenshot");
    provideStart("scratchpad");
    provideStart("cleaning");
    auto model = make();

    model->trigger("screenshot");
    EXPECT_EQ(log, QStringList({"closePopover"}));
    clock.advance(0.19);
    EXPECT_EQ(log, QStringList({"closePopover"}));
    clock.advance(0.02);
    EXPECT_EQ(log, QStringList({"closePopover", "start screenshot"}));

    // The section may be gone with the popover: the tool still starts.
    log.clear();
    model->trigger("scratchpad");
    model.reset();
    clock.advance(0.15);
    EXPECT_EQ(log, QStringList({"closePopover", "start scratchpad"}));

    // Cleaning mode starts at once and leaves the popover to its own start.
    log.clear();
    model = make();
    model->trigger("cleaning");
    EXPECT_EQ(log, QStringList({"start cleaning"}));
}

TEST_F(UtilitiesModelTest, APageTakesThePlaceOfTheTilesAndTellsThePanelItsSettingsPage) {
    install({AppFeature::cleaner, AppFeature::homebrew, AppFeature::screenshot});
    providePage("cleaner");
    providePage("homebrew");
    provideStart("screenshot");
    providePage("recentCaptures");
    auto model = make();
    EXPECT_TRUE(model->editButtonVisible());

    model->trigger("cleaner");
    EXPECT_EQ(model->pageView(), QUrl("qrc:/pages/cleaner"));
    EXPECT_FALSE(model->editButtonVisible());
    EXPECT_EQ(interaction.hostedSettingsPage, SettingsPage::cleaner);
    EXPECT_TRUE(interaction.viewKeepsPopoverOpen());
    model->closePage();
    EXPECT_EQ(model->pageView(), QUrl());
    EXPECT_EQ(interaction.hostedSettingsPage, std::nullopt);
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen());

    // Homebrew's page leaves the popover to its running operation.
    model->trigger("homebrew");
    EXPECT_EQ(interaction.hostedSettingsPage, SettingsPage::homebrew);
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen());
    model->closePage();

    // The screenshot tile's accessory opens the recent captures.
    EXPECT_EQ(rowOf(model->rows(), "screenshot").value("accessoryTitle"), "Recent captures");
    model->triggerAccessory("screenshot");
    EXPECT_EQ(model->openPage(), "recentCaptures");
    EXPECT_EQ(interaction.hostedSettingsPage, SettingsPage::screenshot);
    EXPECT_TRUE(interaction.viewKeepsPopoverOpen());

    // The section leaves the panel with its page open: nothing of it is kept.
    model.reset();
    EXPECT_EQ(interaction.hostedSettingsPage, std::nullopt);
    EXPECT_FALSE(interaction.viewKeepsPopoverOpen());
}

TEST_F(UtilitiesModelTest, PermissionButtonsAskForWhatIsMissing) {
    install({AppFeature::screenshot, AppFeature::cleaningMode, AppFeature::cameraPreview});
    provideStart("screenshot");
    provideStart("cleaning");
    provideStart("cameraPreview");
    screenRecording = false;
    accessibility = false;
    cameraDenied = true;
    auto model = make();
    EXPECT_TRUE(rowOf(model->rows(), "screenshot").value("needsAttention").toBool());
    model->requestPermission("screenshot");
    model->requestPermission("cleaning");
    model->requestPermission("cameraPreview");
    EXPECT_EQ(log, QStringList({"request screen recording", "ask accessibility", "camera settings"}));

    log.clear();
    screenRecording = true;
    model->refresh();
    model->requestPermission("screenshot");
    EXPECT_EQ(log, QStringList());
    EXPECT_FALSE(rowOf(model->rows(), "screenshot").value("needsAttention").toBool());
}

// ---------------------------------------------------------------------------------------------
// Quick controls

class QuickControlsModelTest : public ::testing::Test, protected Doubles {
protected:
    FeatureServices services;
    QList<SettingsPage> opened;

    // Every feature of the section installed and its services built (recording each re-sync).
    void buildAll() {
        for (ControlPanelItem item : allControlPanelItems) {
            const AppFeature f = facts(item).feature;
            install({f});
            services.bind(f, [this, f] { log << QStringLiteral("sync ") + rawValue(f); });
        }
    }
    std::unique_ptr<QuickControlsModel> make() {
        return std::make_unique<QuickControlsModel>(QuickControlsModel::Services{
            defaults, services, sources, permissions(), [this](SettingsPage page) { opened << page; }});
    }
    QVariantMap category(QuickControlsModel& model, const char* id) {
        return model.categories().value(QLatin1String(id)).toMap();
    }
};

TEST_F(QuickControlsModelTest, CategoriesCountTheirListedRowsAndOpenAndClose) {
    buildAll();
    auto model = make();
    EXPECT_EQ(model->categoryIds(), QStringList({"windows", "inputDevices", "files"}));
    // Closed categories: only their headers; the app switcher is on by default.
    EXPECT_EQ(category(*model, "windows").value("countText"), "1/8");
    EXPECT_TRUE(category(*model, "windows").value("countIsActive").toBool());
    EXPECT_EQ(category(*model, "inputDevices").value("countText"), "0/11");
    EXPECT_FALSE(category(*model, "inputDevices").value("countIsActive").toBool());
    EXPECT_EQ(category(*model, "files").value("countText"), "0/2");
    EXPECT_EQ(category(*model, "windows").value("title"), "WINDOWS");
    EXPECT_EQ(category(*model, "inputDevices").value("title"), "MOUSE AND KEYBOARD");
    EXPECT_EQ(listed(model->rows(), "visible"), QStringList());

    model->toggleCategory("files");
    settle();
    EXPECT_EQ(listed(model->rows(), "visible"), QStringList({"cutPaste", "shelf"}));
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::panelControlFilesExpanded));

    // Either scroll direction and the Spaces gesture count as on.
    defaults.applyChanges({{DefaultsKey::scrollInverterHorizontalEnabled, true},
                           {DefaultsKey::mouseSpacesGestureEnabled, true}});
    settle();
    EXPECT_EQ(category(*model, "inputDevices").value("countText"), "2/11");
    EXPECT_TRUE(rowOf(model->rows(), "mouseScroll").value("isOn").toBool());

    // A hidden row leaves the total outside edit mode; in edit mode every category is open and the
    // header does nothing.
    model->setShown("focusFollowsMouse", false);
    settle();
    EXPECT_EQ(category(*model, "inputDevices").value("total"), 10);
    model->setEditing(true);
    EXPECT_EQ(category(*model, "inputDevices").value("total"), 11);
    EXPECT_EQ(listed(model->rows(), "visible").size(), 21);
    model->toggleCategory("windows");
    settle();
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::panelControlWindowsExpanded));
}

TEST_F(QuickControlsModelTest, RowsOfFeaturesWithoutServicesAreLeftOutAndEmptyCategoriesDisappear) {
    install({AppFeature::shelf, AppFeature::autoQuit, AppFeature::finderCutPaste});
    services.bind(AppFeature::autoQuit, [] {});
    auto model = make();
    model->setEditing(true);
    EXPECT_EQ(listed(model->rows()), QStringList({"autoQuit"}));
    EXPECT_TRUE(category(*model, "windows").value("hasRows").toBool());
    EXPECT_FALSE(category(*model, "files").value("hasRows").toBool()) << "installed, but nothing built";
    EXPECT_FALSE(category(*model, "inputDevices").value("hasRows").toBool());
}

TEST_F(QuickControlsModelTest, ASwitchWritesItsSettingSyncsTheFeatureThenAsksForAMissingPermission) {
    buildAll();
    accessibility = false;
    auto model = make();
    model->setOn("mouseScroll", true);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::scrollInverterEnabled));
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::scrollInverterHorizontalEnabled));
    EXPECT_EQ(log, QStringList({"sync scrollInverter", "ask accessibility"}));

    // Off never asks; the same value again changes nothing.
    log.clear();
    model->setOn("mouseScroll", false);
    model->setOn("mouseScroll", false);
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::scrollInverterHorizontalEnabled));
    EXPECT_EQ(log, QStringList({"sync scrollInverter"}));

    // Minimize and hide on a Dock click exclude each other; cycling is independent.
    accessibility = true;
    log.clear();
    model->setOn("dockClickCycle", true);
    model->setOn("dockClickHide", true);
    model->setOn("dockClick", true);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::dockClickMinimize));
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::dockClickHide));
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::dockClickCycleWindows));
    EXPECT_EQ(log, QStringList({"sync dockClick", "sync dockClick", "sync dockClick"}));

    // The switcher without screen recording asks for it.
    screenRecording = false;
    defaults.setValue(DefaultsKey::switcherEnabled, false);
    settle();
    log.clear();
    model->setOn("switcher", true);
    EXPECT_EQ(log, QStringList({"sync switcher", "ask screen recording"}));
}

TEST_F(QuickControlsModelTest, ExtraControlsSettingsLinksAndReset) {
    buildAll();
    auto model = make();
    // The debounce window stores only sanitized values and re-syncs the feature.
    defaults.setValue(DefaultsKey::keyboardDebounceEnabled, true);
    defaults.setValue(DefaultsKey::panelControlInputExpanded, true);
    settle();
    EXPECT_TRUE(model->showsDebounceStepper());
    model->setDebounceWindow(40);
    EXPECT_EQ(defaults.integerValue(DefaultsKey::keyboardDebounceWindowMs), 40);
    settle();
    EXPECT_EQ(model->debounceText(), "40 ms");
    model->setDebounceWindow(900);
    EXPECT_EQ(defaults.integerValue(DefaultsKey::keyboardDebounceWindowMs), 5);
    EXPECT_EQ(log, QStringList({"sync keyboardDebounce", "sync keyboardDebounce"}));

    // The icon-row option follows simple mode.
    log.clear();
    defaults.setValue(DefaultsKey::panelControlWindowsExpanded, true);
    settle();
    EXPECT_TRUE(model->showsIconRowOption());
    model->setIconRowMode(true);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::switcherIconRowMode));
    EXPECT_EQ(log, QStringList({"sync switcher"}));
    defaults.setValue(DefaultsKey::switcherSimpleMode, true);
    settle();
    EXPECT_FALSE(model->iconRowEnabled());
    model->setEditing(true);
    EXPECT_FALSE(model->showsIconRowOption()) << "not in edit mode";
    EXPECT_FALSE(model->showsDebounceStepper());
    model->setEditing(false);

    // The island's settings link is always there; it opens the settings window on that page.
    model->triggerAccessory("notch");
    EXPECT_EQ(opened, QList<SettingsPage>{SettingsPage::notch});

    // Reset: rows shown, categories closed, the default order; no switch changes.
    model->setShown("shelf", false);
    PanelLayout::setItemOrder(defaults, DefaultsKey::panelControlOrder, {"shelf", "notch"});
    model->reset();
    settle();
    EXPECT_TRUE(rowOf(model->rows(), "shelf").value("shown").toBool());
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::panelControlWindowsExpanded));
    EXPECT_FALSE(defaults.boolValue(DefaultsKey::panelControlInputExpanded));
    EXPECT_FALSE(defaults.isStored(DefaultsKey::panelControlOrder));
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::keyboardDebounceEnabled));
}
