#include "app/statusitem/MenuPanelHost.h"
#include "app/statusitem/PopoverController.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelFocus.h"
#include "panel/MenuPanelModel.h"
#include "panel/PanelInteractionState.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimPopoverWindow.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"

#include <gtest/gtest.h>

using platform::Rect;

namespace {

// The popover of a 1440 x 900 screen, made on first use as the application makes it, with the
// panel hosted in it.
struct Fixture {
    platform::SimClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 0.0};
    platform::SimScreens screens;
    platform::SimUserDefaults defaults;
    platform::SimStatusItem mainItem;
    platform::SimStatusItem cpuItem;
    platform::SimPopoverWindow* window = nullptr;
    PopoverController popover{clock, screens, [this] {
                                  auto made = std::make_unique<platform::SimPopoverWindow>(clock, screens);
                                  window = made.get();
                                  return made;
                              }};
    MenuPanelFocus focus;
    PanelInteractionState interaction;
    MenuPanelContent content;
    MenuPanelHost host{popover, defaults, screens, focus, interaction, content};

    Fixture() {
        mainItem.setFrame(Rect(1300, 876, 24, 24));
        cpuItem.setFrame(Rect(1200, 876, 40, 24));
        popover.mainButton = [this] { return &mainItem; };
        for (AppFeature f : allAppFeatures)
            defaults.setValue(availabilityKey(f), f == AppFeature::keepAwake || f == AppFeature::monitorCPU);
        // The two features' sections as their modules provide them; a simulated window loads no view.
        content.provideSection(PanelSectionID::system, QUrl(QStringLiteral("qrc:/system.qml")));
        content.provideSection(PanelSectionID::keepAwake, QUrl(QStringLiteral("qrc:/keepAwake.qml")));
    }

    void finishFades() { clock.advance(platform::PopoverWindow::fadeDuration + 0.01); }
};

} // namespace

TEST(MenuPanelHost, AClickOpensThePanelNormallyInAWindowOfItsSize) {
    Fixture f;
    f.focus.focus(MetricDetailKind::cpu);
    f.popover.leftClick();
    ASSERT_TRUE(f.popover.isShown());
    ASSERT_NE(f.window, nullptr);
    EXPECT_FALSE(f.host.model().metricMode()) << "the status item opens the panel normally";
    EXPECT_EQ(f.host.model().activeSection(), PanelSectionID::system) << "the metric's section";
    EXPECT_TRUE(f.focus.popoverIsVisible());
    EXPECT_EQ(f.host.view(), nullptr) << "a simulated window holds no view";
    EXPECT_EQ(f.window->frame().size, platform::Size(332, 460 + 180));

    // The window follows the panel.
    f.host.model().selectSection("keepAwake");
    EXPECT_EQ(f.window->frame().size, platform::Size(332, 250 + 180));
    f.host.model().reportContentHeight(120);
    EXPECT_EQ(f.window->frame().size, platform::Size(332, 300));

    f.popover.closePopover(false);
    EXPECT_FALSE(f.focus.popoverIsVisible());
}

TEST(MenuPanelHost, AMetricItemOpensItsPageAndASecondClickClosesIt) {
    Fixture f;
    f.popover.metricClick("cpu", &f.cpuItem);
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.focus.activeMetric(), MetricDetailKind::cpu);
    EXPECT_EQ(f.host.model().metricKindRaw(), QStringLiteral("cpu"));
    EXPECT_EQ(f.window->frame().height(), 430 + 180);

    f.popover.metricClick("cpu", &f.cpuItem);
    f.finishFades();
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_EQ(f.focus.activeMetric(), std::nullopt);
    f.popover.metricClick("notAMetric", &f.cpuItem);
    EXPECT_EQ(f.focus.activeMetric(), std::nullopt);
}

TEST(MenuPanelHost, AHoldKeepsThePopoverOpenUntilItClosesByOtherMeans) {
    Fixture f;
    f.popover.leftClick();
    ASSERT_TRUE(f.popover.isShown());
    const auto hold = f.interaction.hold(PanelInteractionState::Hold::view);
    f.window->clickOutside(platform::Point{100, 100});
    f.finishFades();
    EXPECT_TRUE(f.popover.isShown());
    f.window->pressEscape();
    f.finishFades();
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_FALSE(f.interaction.preventsPopoverDismissal()) << "the close ended the hold";
    f.interaction.release(hold);

    // The screen the popover hangs on limits its height.
    f.defaults.setValue(availabilityKey(AppFeature::monitorCPU), true);
    f.screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, 0, 1440, 500))});
    f.mainItem.setFrame(Rect(1300, 476, 24, 24));
    f.clock.advance(1);
    f.popover.leftClick();
    ASSERT_TRUE(f.popover.isShown());
    ASSERT_TRUE(f.interaction.anchorScreen.has_value());
    f.host.model().selectSection("system");
    EXPECT_EQ(f.window->frame().height(), 475 - 24);
}
