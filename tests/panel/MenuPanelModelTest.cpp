#include "PanelTestSupport.h"
#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "core/settings/DefaultsKey.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelFocus.h"
#include "panel/MenuPanelModel.h"
#include "panel/PanelInteractionState.h"
#include "panel/PanelLayout.h"
#include "panel/UpdateBannerModel.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimScreens.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using S = PanelSectionID;
using platform::Rect;

namespace {

using paneltest::RecordingUpdates;

// A self-update service whose state the test sets.
// The monitor's system sections and the keep-awake and utilities features installed; nothing else.
struct Fixture {
    platform::SimUserDefaults defaults;
    platform::SimScreens screens; // 1440 x 900 with a 25-point menu bar
    MenuPanelFocus focus;
    PanelInteractionState interaction;
    MenuPanelContent content;
    std::unique_ptr<MenuPanelModel> model;
    QList<SettingsPage> settingsOpened;
    int quits = 0;

    explicit Fixture(QList<AppFeature> installed = {AppFeature::keepAwake, AppFeature::monitorCPU,
                                                    AppFeature::monitorNetwork, AppFeature::monitorDisk,
                                                    AppFeature::screenshot, AppFeature::fanControl}) {
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), installed.contains(f));
        paneltest::buildEverySection(content);
        model = std::make_unique<MenuPanelModel>(defaults, screens, focus, interaction, content);
        model->actions().openSettings = [this](SettingsPage page) { settingsOpened << page; };
        model->actions().quit = [this] { ++quits; };
    }

    QStringList strip() const { return model->sectionIds(); }
};

} // namespace

TEST(MenuPanelModel, TheStripListsTheVisibleSectionsInTheStoredOrder) {
    Fixture f;
    EXPECT_EQ(f.strip(), QStringList({"keepAwake", "system", "network", "disk", "fanControl", "utilities"}));
    EXPECT_EQ(f.model->activeSection(), S::keepAwake);

    QSignalSpy changed(f.model.get(), &MenuPanelModel::changed);
    f.defaults.setValue(DefaultsKey::panelSectionOrder, QStringLiteral("utilities,disk"));
    f.defaults.setValue(DefaultsKey::monitorShowNetwork, false);
    f.defaults.setValue(availabilityKey(AppFeature::wallpaper), true);
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(f.strip(), QStringList({"utilities", "disk", "keepAwake", "system", "fanControl", "wallpaper"}));
    EXPECT_EQ(f.model->sectionTitles().value("utilities"), Strings::enUS().utilitiesSection);
    EXPECT_EQ(f.model->sectionSymbols().value("disk"), QStringLiteral("internaldrive"));
}

TEST(MenuPanelModel, AHiddenChosenSectionGivesWayToTheFirstVisibleAndComesBack) {
    Fixture f;
    f.model->selectSection("disk");
    EXPECT_EQ(f.model->activeSection(), S::disk);
    f.defaults.setValue(availabilityKey(AppFeature::monitorDisk), false);
    EXPECT_EQ(f.model->activeSection(), S::keepAwake);
    EXPECT_EQ(f.model->selectedSection(), S::disk);
    f.defaults.setValue(availabilityKey(AppFeature::monitorDisk), true);
    EXPECT_EQ(f.model->activeSection(), S::disk);

    // Nothing visible at all: the strip is empty and keep awake is shown, switched off or not.
    Fixture empty(QList<AppFeature>{});
    empty.defaults.setValue(DefaultsKey::panelShowKeepAwake, false);
    EXPECT_TRUE(empty.strip().isEmpty());
    EXPECT_EQ(empty.model->activeSection(), S::keepAwake);
    EXPECT_EQ(empty.model->contentView(), QUrl("qrc:/keepAwake.qml"));
}

TEST(MenuPanelModel, FocusRequestsOpenSectionsAndMetricPages) {
    Fixture f;
    // A hidden section is not shown on request.
    f.focus.focus(S::wallpaper);
    EXPECT_EQ(f.model->activeSection(), S::keepAwake);
    f.focus.focus(S::network);
    EXPECT_EQ(f.model->activeSection(), S::network);

    // A metric page opens even when its section is hidden; back leads to that section.
    f.defaults.setValue(DefaultsKey::monitorShowPower, false);
    f.focus.focus(MetricDetailKind::battery);
    EXPECT_TRUE(f.model->metricMode());
    EXPECT_EQ(f.model->metricTitle(), Strings::enUS().batteryLabel);
    EXPECT_EQ(f.model->selectedSection(), S::power);
    f.model->leaveMetric();
    EXPECT_FALSE(f.model->metricMode());
    EXPECT_EQ(f.focus.activeMetric(), std::nullopt);
    EXPECT_EQ(f.model->selectedSection(), S::power);
    EXPECT_EQ(f.model->activeSection(), S::keepAwake) << "power is hidden";

    // The same request again reopens the page; a normal request leaves it for the same section.
    f.focus.focus(MetricDetailKind::cpu);
    f.model->leaveMetric();
    f.focus.focus(MetricDetailKind::cpu);
    EXPECT_TRUE(f.model->metricMode());
    f.focus.showNormalPanel();
    EXPECT_FALSE(f.model->metricMode());
    EXPECT_EQ(f.model->activeSection(), S::system);

    // The last request is applied again when the panel appears.
    f.focus.focus(MetricDetailKind::disk);
    f.model->leaveMetric();
    f.model->appear();
    EXPECT_EQ(f.model->metricKindRaw(), QStringLiteral("disk"));
}

TEST(MenuPanelModel, ThePageShownIsToldWhileThePanelIsShown) {
    Fixture f;
    QList<std::optional<MenuPanelPage>> pages;
    int willShow = 0;
    f.content.observe({[&](const std::optional<MenuPanelPage>& page) { pages << page; }, [&] { ++willShow; }});
    f.model->selectSection("system");
    EXPECT_TRUE(pages.isEmpty()) << "nothing before the panel appears";

    f.model->popoverWillShow();
    f.model->appear();
    f.model->menuPanelWillShow();
    EXPECT_EQ(willShow, 1);
    const MenuPanelPage system{S::system, std::nullopt};
    EXPECT_EQ(pages, (QList<std::optional<MenuPanelPage>>{system, system}));

    // Each change of page once; other changes of the panel are not news.
    pages.clear();
    f.model->selectSection("disk");
    f.model->reportContentHeight(300);
    f.focus.focus(MetricDetailKind::cpu);
    f.defaults.setValue(DefaultsKey::monitorShowNetwork, false);
    f.model->leaveMetric();
    f.defaults.setValue(availabilityKey(AppFeature::monitorCPU), false); // the system section goes
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.size() == 4; }, 2000)) << "settings changes arrive on a later turn";
    EXPECT_EQ(pages, (QList<std::optional<MenuPanelPage>>{MenuPanelPage{S::disk, std::nullopt},
                                                          MenuPanelPage{S::system, MetricDetailKind::cpu},
                                                          system, MenuPanelPage{S::keepAwake, std::nullopt}}));

    // Closed for good: none, and nothing more until it appears again.
    pages.clear();
    f.model->closingCleanUp();
    f.model->selectSection("disk");
    EXPECT_EQ(pages, (QList<std::optional<MenuPanelPage>>{std::nullopt}));
}

TEST(MenuPanelModel, ThePopoverFollowsMeasuredContentWithinTheAnchorScreen) {
    Fixture f;
    EXPECT_EQ(f.model->panelWidth(), 332);
    EXPECT_EQ(f.model->heightLimit(), 851);
    EXPECT_EQ(f.model->panelHeight(), 250 + 180) << "keep awake's estimate until measured";
    f.model->selectSection("utilities");
    EXPECT_EQ(f.model->panelHeight(), 500 + 180);

    QSignalSpy changed(f.model.get(), &MenuPanelModel::changed);
    f.model->reportContentHeight(1);
    f.model->reportContentHeight(140);
    f.model->reportContentHeight(140.4);
    EXPECT_EQ(changed.count(), 1) << "0 or 1 is nothing laid out; half a point is no news";
    EXPECT_EQ(f.model->panelHeight(), 140 + 180);
    f.model->reportContentHeight(140.6);
    EXPECT_EQ(f.model->measuredSectionHeight(), 140.6);

    // The metric page measures on its own.
    f.focus.focus(MetricDetailKind::network);
    EXPECT_EQ(f.model->scrollHeight(), 330);
    f.model->reportContentHeight(300);
    EXPECT_EQ(f.model->scrollHeight(), 300);
    f.model->leaveMetric();
    EXPECT_EQ(f.model->scrollHeight(), 140.6);

    // A small screen the popover hangs on limits it; once that screen is gone, the menu bar's counts.
    platform::Screen small = platform::SimScreens::makeScreen(7, Rect(1440, 0, 800, 420));
    f.screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, 0, 1440, 900)), small});
    f.model->reportContentHeight(2000);
    f.interaction.anchorScreen = small;
    EXPECT_EQ(f.model->heightLimit(), 371);
    EXPECT_EQ(f.model->panelHeight(), 371);
    f.screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, 0, 1440, 900))});
    EXPECT_EQ(f.model->heightLimit(), 851);
    f.screens.setScreens({});
    f.interaction.anchorScreen.reset();
    EXPECT_EQ(f.model->heightLimit(), 736);
}

TEST(MenuPanelModel, TheUpdateBannerTakesRoomOnlyWhileThereIsAnUpdate) {
    Fixture f;
    RecordingUpdates updates;
    f.model->updateBanner()->setSource(&updates);
    EXPECT_EQ(f.model->chromeHeight(), 180);
    updates.set({UpdateBannerSource::State::Kind::available, "3.1.0", std::nullopt});
    EXPECT_EQ(f.model->chromeHeight(), 240) << "48 and its spacing before it measures itself";
    f.model->reportBannerHeight(58);
    EXPECT_EQ(f.model->chromeHeight(), 250);
    updates.set({UpdateBannerSource::State::Kind::checking, {}, std::nullopt});
    EXPECT_EQ(f.model->measuredBannerHeight(), 0);
    EXPECT_EQ(f.model->chromeHeight(), 180);
    updates.set({UpdateBannerSource::State::Kind::installing, {}, std::nullopt});
    EXPECT_EQ(f.model->chromeHeight(), 240);
}

TEST(MenuPanelModel, SettingsOpensThePageOfTheToolOpenInThePanel) {
    Fixture f;
    f.model->openSettings();
    f.interaction.hostedSettingsPage = SettingsPage::uninstaller;
    f.model->openSettings();
    f.model->quit();
    f.model->openFeedback(); // no feedback window here: nothing happens
    EXPECT_EQ(f.settingsOpened, QList<SettingsPage>({SettingsPage::general, SettingsPage::uninstaller}));
    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.model->settingsTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(f.model->quitTitle(), QStringLiteral("Quit"));
}

TEST(MenuPanelModel, SectionContentIsBuiltOnlyWhenItsSectionAsksForIt) {
    Fixture f;
    f.model->selectSection("fanControl");
    EXPECT_EQ(f.model->contentView(), QUrl()) << "fans are not built while the popover is hidden";
    f.focus.setPopoverVisible(true);
    EXPECT_EQ(f.model->contentView(), QUrl("qrc:/fanControl.qml"));
    f.focus.setPopoverVisible(false);
    f.model->setNotchSize(QSizeF(500, 400));
    EXPECT_EQ(f.model->contentView(), QUrl("qrc:/fanControl.qml")) << "the island builds them always";
    f.model->selectSection("disk");
    EXPECT_EQ(f.model->contentView(), QUrl("qrc:/disk.qml"));
}

// A section whose view is not built, or whose view has nothing in it yet, is left out like a
// section of an uninstalled feature, and comes back when its content arrives.
TEST(MenuPanelModel, SectionsWithoutContentAreLeftOut) {
    Fixture f;
    MenuPanelContent partial;
    partial.provideSection(S::keepAwake, QUrl("qrc:/keepAwake.qml"));
    bool toolsBuilt = false;
    partial.provideSection(S::utilities, QUrl("qrc:/utilities.qml"), [&toolsBuilt] { return toolsBuilt; });
    MenuPanelModel model(f.defaults, f.screens, f.focus, f.interaction, partial);
    EXPECT_EQ(model.sectionIds(), QStringList({"keepAwake"}));
    model.selectSection("network");
    EXPECT_EQ(model.activeSection(), S::keepAwake);

    toolsBuilt = true;
    partial.provideSection(S::network, QUrl("qrc:/network.qml"));
    EXPECT_EQ(model.sectionIds(), QStringList({"keepAwake", "network", "utilities"}));
    model.selectSection("network");
    EXPECT_EQ(model.contentView(), QUrl("qrc:/network.qml"));
}

TEST(MenuPanelModel, InsideTheIslandThePanelFillsThePage) {
    Fixture f;
    f.model->setNotchSize(QSizeF(560, 400));
    EXPECT_TRUE(f.model->embedded());
    EXPECT_EQ(f.model->panelWidth(), 560);
    EXPECT_EQ(f.model->panelHeight(), 400);
    EXPECT_EQ(f.model->scrollHeight(), 304);
    f.model->setNotchSize(QSizeF(560, 90));
    EXPECT_EQ(f.model->scrollHeight(), 0);
}

TEST(MenuPanelModel, TextsFollowTheInterfaceLanguage) {
    Fixture f;
    f.model->setBeta(true);
    EXPECT_EQ(f.model->betaBadge(), QStringLiteral("BETA"));
    EXPECT_EQ(f.model->feedbackHelp(), QStringLiteral("Send feedback"));
    QSignalSpy changed(f.model.get(), &MenuPanelModel::changed);
    ASSERT_TRUE(L10n::shared().setLanguage(AppLanguage::ptBR));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(f.model->settingsTitle(), Strings::ptBR().panelSettings);
    EXPECT_EQ(f.model->sectionTitles().value("keepAwake"), Strings::ptBR().keepAwakeTitle);
    EXPECT_EQ(f.model->feedbackHelp(), QStringLiteral("Enviar feedback"));
    L10n::shared().setLanguage(AppLanguage::enUS);
}
