#include "panel/MenuPanelFocus.h"
#include "panel/PanelInteractionState.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using Target = MenuPanelFocusTarget;

TEST(MenuPanelFocus, EveryRequestHasItsOwnSerialSoARepeatIsAChange) {
    MenuPanelFocus focus;
    QSignalSpy requests(&focus, &MenuPanelFocus::requestChanged);
    focus.focus(MetricDetailKind::cpu);
    const MenuPanelFocusRequest first = *focus.request();
    focus.focus(MetricDetailKind::cpu);
    const MenuPanelFocusRequest second = *focus.request();
    EXPECT_EQ(first.target, Target::ofMetric(MetricDetailKind::cpu));
    EXPECT_EQ(first.target, second.target);
    EXPECT_EQ(second.serial, first.serial + 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(requests.count(), 2);

    focus.focus(PanelSectionID::disk);
    EXPECT_EQ(focus.request()->target, Target::ofSection(PanelSectionID::disk));
    focus.showNormalPanel();
    EXPECT_EQ(focus.request()->target, Target::normal());
    EXPECT_EQ(focus.request()->serial, 4);
}

TEST(MenuPanelFocus, TheActiveMetricIsSetBeforeTheRequestAndClearedWithoutTouchingIt) {
    MenuPanelFocus focus;
    std::optional<MetricDetailKind> seenWithRequest;
    QObject::connect(&focus, &MenuPanelFocus::requestChanged, [&] { seenWithRequest = focus.activeMetric(); });
    focus.focus(MetricDetailKind::fan);
    EXPECT_EQ(seenWithRequest, MetricDetailKind::fan);

    focus.clearMetricFocus();
    EXPECT_EQ(focus.activeMetric(), std::nullopt);
    EXPECT_EQ(focus.request()->target, Target::ofMetric(MetricDetailKind::fan));

    focus.focus(MetricDetailKind::disk);
    focus.showNormalPanel();
    EXPECT_EQ(focus.activeMetric(), std::nullopt);
    focus.focus(MetricDetailKind::disk);
    focus.focus(PanelSectionID::system);
    EXPECT_EQ(focus.activeMetric(), std::nullopt);
}

TEST(MenuPanelFocus, PopoverVisibilityPublishesChangesOnlyButAnchorSwitchesAlways) {
    MenuPanelFocus focus;
    QSignalSpy visible(&focus, &MenuPanelFocus::popoverVisibleChanged);
    QSignalSpy switching(&focus, &MenuPanelFocus::switchingMetricAnchorChanged);
    focus.setPopoverVisible(true);
    focus.setPopoverVisible(true);
    focus.setPopoverVisible(false);
    EXPECT_EQ(visible.count(), 2);
    focus.setSwitchingMetricAnchor(false);
    focus.setSwitchingMetricAnchor(false);
    EXPECT_EQ(switching.count(), 2);
}

TEST(PanelInteractionState, EachHolderGivesBackOnlyItsOwnHold) {
    PanelInteractionState state;
    EXPECT_FALSE(state.preventsPopoverDismissal());
    const auto uninstaller = state.hold(PanelInteractionState::Hold::view);
    const auto homebrew = state.hold(PanelInteractionState::Hold::view);
    state.release(uninstaller);
    state.release(uninstaller);
    EXPECT_TRUE(state.viewKeepsPopoverOpen()) << "the second holder still holds";
    state.release(homebrew);
    EXPECT_FALSE(state.preventsPopoverDismissal());

    const auto dialog = state.hold(PanelInteractionState::Hold::modal);
    EXPECT_TRUE(state.isPresentingPopoverModal());
    EXPECT_FALSE(state.viewKeepsPopoverOpen());
    EXPECT_TRUE(state.preventsPopoverDismissal());
    // The popover closed: every hold ends, and a hold given back later changes nothing.
    const auto page = state.hold(PanelInteractionState::Hold::view);
    state.endInteraction();
    EXPECT_FALSE(state.preventsPopoverDismissal());
    const auto next = state.hold(PanelInteractionState::Hold::view);
    state.release(dialog);
    state.release(page);
    EXPECT_TRUE(state.preventsPopoverDismissal());
    state.release(next);
    EXPECT_FALSE(state.preventsPopoverDismissal());
}

TEST(PanelInteractionState, ABusyToolKeepsThePopoverOpen) {
    PanelInteractionState state;
    bool cleanerScanning = false;
    state.addBusyCheck([&] { return cleanerScanning; });
    state.hostedSettingsPage = SettingsPage::cleaner;
    EXPECT_FALSE(state.preventsPopoverDismissal());
    cleanerScanning = true;
    EXPECT_TRUE(state.preventsPopoverDismissal());
}
