#include "app/statusitem/PopoverController.h"
#include "platform/core/SimClock.h"
#include "platform/ui/SimPopoverWindow.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::SimPopoverWindow;
using platform::SimStatusItem;
using platform::WindowEvent;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
} // namespace platform

namespace {

constexpr double fade = platform::PopoverWindow::fadeDuration;

// One 1440 x 900 screen with a 25-point menu bar (visible frame up to y 875), the main item in
// the menu bar at x 1300, and a clock whose uptime starts at 0 so that interval boundaries are
// exact.
struct Fixture {
    platform::SimClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 0.0};
    platform::SimScreens screens;
    SimStatusItem mainItem;
    SimPopoverWindow* window = new SimPopoverWindow(clock, screens);
    PopoverController popover{clock, screens, std::unique_ptr<platform::PopoverWindow>(window)};
    std::optional<QString> metric;
    bool prevents = false;
    QStringList log;

    Fixture() {
        mainItem.setFrame(Rect(1300, 876, 24, 24));
        popover.mainButton = [this] { return &mainItem; };
        popover.setBadgesHeld = [this](bool held) { log << (held ? "badge held" : "badge released"); };
        popover.containsStatusItem = [this](Point p) {
            const auto frame = mainItem.frame();
            return frame && frame->insetBy(-4, -8).contains(p);
        };
        popover.collapseIslandIfEnabled = [this] { log << "collapse"; };
        popover.activeMetric = [this] { return metric; };
        popover.focusMetric = [this](const QString& kind) { metric = kind; };
        popover.showNormalPanel = [this] { metric.reset(); };
        popover.clearMetricFocus = [this] { metric.reset(); };
        popover.preventsPopoverDismissal = [this] { return prevents; };
    }

    void clickAt(Point where) {
        screens.setMouseLocation(where);
        popover.leftClick();
    }
    void clickIcon() {
        const Rect f = *mainItem.frame();
        clickAt(Point{f.midX(), f.midY()});
    }
    void clickMetric(const QString& kind, SimStatusItem& item) {
        const Rect f = *item.frame();
        screens.setMouseLocation(Point{f.midX(), f.midY()});
        popover.metricClick(kind, &item);
    }
    void clickInsideWindow() {
        window->setCurrentEvent(
            WindowEvent{WindowEvent::Type::LeftMouseDown, window->windowNumber(), clock.uptime(), Point{20, 20}});
    }
};

} // namespace

TEST(PopoverController, AClickWithinThreeHundredFiftyMillisecondsOfACloseDoesNotReopen) {
    Fixture f;
    f.clickIcon();
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_TRUE(f.window->lastShowAnimated());
    f.popover.closePopover(false); // at uptime 0
    ASSERT_FALSE(f.popover.isShown());

    f.clock.advance(0.35);
    f.clickIcon();
    EXPECT_FALSE(f.popover.isShown()) << "0.35 s is not enough";
    f.clock.advance(0.01);
    f.clickIcon();
    EXPECT_TRUE(f.popover.isShown());

    // An outside click closes (fading); the guard counts from the end of the close.
    f.window->clickOutside(Point{100, 100});
    EXPECT_TRUE(f.window->lastCloseAnimated());
    f.clock.advance(fade);
    ASSERT_FALSE(f.popover.isShown());
    f.clock.advance(0.3);
    f.clickIcon();
    EXPECT_FALSE(f.popover.isShown());
    f.clock.advance(0.1);
    f.clickIcon();
    EXPECT_TRUE(f.popover.isShown());

    // Openings that allow a recent close are not held back.
    f.popover.closePopover(false);
    f.popover.showPopover(nullptr, true, false);
    EXPECT_TRUE(f.popover.isShown());
}

TEST(PopoverController, IconClicksToggleAndTheWindowHangsUnderTheIcon) {
    Fixture f;
    QSignalSpy willShow(&f.popover, &PopoverController::willShow);
    QSignalSpy panelWillShow(&f.popover, &PopoverController::menuPanelWillShow);
    QSignalSpy visible(&f.popover, &PopoverController::popoverVisibleChanged);
    QSignalSpy cleanUp(&f.popover, &PopoverController::closingCleanUp);
    f.metric = QStringLiteral("cpu");

    f.clickIcon();
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.metric, std::nullopt) << "the icon opens the normal panel";
    EXPECT_EQ(f.window->frame(), Rect(1100, 655, 332, 220)) << "under the menu bar, kept off the screen's edge";
    EXPECT_TRUE(f.window->isKey());
    ASSERT_TRUE(f.popover.popoverAnchor());
    EXPECT_FALSE(f.popover.popoverAnchor()->overridesSoundFrame);
    EXPECT_EQ(f.popover.anchorScreen()->displayID, 1u);
    EXPECT_EQ(willShow.count(), 1);
    EXPECT_EQ(panelWillShow.count(), 0) << "posted on the next turn";
    f.clock.advance(0);
    EXPECT_EQ(panelWillShow.count(), 1);
    EXPECT_EQ(f.log, QStringList{"badge held"});

    f.clock.advance(1);
    f.clickIcon();
    EXPECT_EQ(f.log.mid(1), QStringList{"collapse"});
    EXPECT_TRUE(f.window->isClosing());
    f.clickIcon(); // a second click during the fade closes once
    f.clock.advance(fade);
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_EQ(f.log.mid(2), (QStringList{"collapse", "badge released"}));
    EXPECT_EQ(cleanUp.count(), 1);
    EXPECT_FALSE(f.popover.popoverAnchor());
    EXPECT_FALSE(f.popover.anchorScreen());
    ASSERT_EQ(visible.count(), 2);
    EXPECT_EQ(visible.at(0).at(0).toBool(), true);
    EXPECT_EQ(visible.at(1).at(0).toBool(), false);
}

TEST(PopoverController, AWindowTheSystemRefusesReleasesTheBadgeAndIgnoresOutsideClicks) {
    Fixture f;
    f.window->setRefusesToShow(true);
    QSignalSpy visible(&f.popover, &PopoverController::popoverVisibleChanged);
    f.clickIcon();
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_EQ(f.log, (QStringList{"badge held", "badge released"}));
    EXPECT_EQ(visible.count(), 2);
    EXPECT_FALSE(f.popover.popoverAnchor());
    f.window->setRefusesToShow(false);
    f.window->clickOutside(Point{10, 10});
    f.window->pressEscape();
    EXPECT_EQ(f.log.size(), 2);
}

TEST(PopoverController, EscapeClosesEvenWhenOutsideClicksAreHeldOff) {
    Fixture f;
    f.clickIcon();
    f.prevents = true;
    f.window->clickOutside(Point{100, 100});
    f.window->requestCloseByWindowManager();
    f.clock.advance(1);
    EXPECT_TRUE(f.popover.isShown());

    f.window->pressEscape();
    f.clock.advance(fade);
    EXPECT_FALSE(f.popover.isShown());

    // Clicks on the status item are left to the item; clicks elsewhere close.
    f.prevents = false;
    f.clock.advance(1);
    f.clickIcon();
    f.window->clickOutside(Point{1310, 880});
    f.clock.advance(1);
    EXPECT_TRUE(f.popover.isShown());
    f.window->clickOutside(Point{500, 300});
    f.clock.advance(fade);
    EXPECT_FALSE(f.popover.isShown());
}

TEST(PopoverController, CloseRequestsCollapseTheIslandAndRunTheirCompletionsAfterTheClose) {
    Fixture f;
    f.popover.closePopover(true, 0, false, [&] { f.log << "a"; });
    EXPECT_EQ(f.log, (QStringList{"collapse", "a"})) << "not shown: at once";
    f.log.clear();

    f.clickIcon();
    f.popover.closePopover(true, 0, false, [&] { f.log << "b"; });
    f.popover.closePopover(true, 0, true, [&] { f.log << "c"; });
    EXPECT_EQ(f.log, (QStringList{"badge held", "collapse"}));
    f.clock.advance(fade);
    EXPECT_EQ(f.log.mid(2), (QStringList{"badge released", "b", "c"}));

    f.clock.advance(1);
    f.clickIcon();
    f.popover.closePopover(false, 0.5);
    f.clock.advance(0.49);
    EXPECT_TRUE(f.popover.isShown());
    f.clock.advance(0.01);
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_FALSE(f.window->lastCloseAnimated());
}

TEST(PopoverController, ASecondMetricClickWithinTheSwitchDelayWins) {
    Fixture f;
    SimStatusItem cpu, memory, network;
    cpu.setFrame(Rect(1000, 876, 40, 24));
    memory.setFrame(Rect(1050, 876, 40, 24));
    network.setFrame(Rect(1100, 876, 40, 24));
    QList<double> middles;
    QObject::connect(f.window, &platform::PopoverWindow::moved, [&] { middles << f.window->frame().midX(); });
    QSignalSpy switching(&f.popover, &PopoverController::switchingMetricAnchorChanged);

    f.clickMetric(QStringLiteral("cpu"), cpu);
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.metric, QStringLiteral("cpu"));
    EXPECT_EQ(f.window->frame().midX(), 1020);

    f.clock.advance(1);
    f.clickMetric(QStringLiteral("memory"), memory);
    EXPECT_EQ(f.metric, QStringLiteral("memory")) << "the panel switches at once";
    f.clock.advance(0.1);
    f.clickMetric(QStringLiteral("network"), network);
    f.clock.advance(0.06); // the first switch falls due and is dropped
    EXPECT_EQ(f.window->frame().midX(), 1020);
    f.clock.advance(0.1);
    EXPECT_EQ(f.window->frame().midX(), 1120);
    EXPECT_TRUE(f.popover.isSwitchingAnchor());
    f.clock.advance(PopoverController::metricSettleDelay);
    EXPECT_FALSE(f.popover.isSwitchingAnchor());
    EXPECT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.window->showCount(), 1) << "moved, not closed and opened again";
    EXPECT_FALSE(middles.contains(1070));
    ASSERT_EQ(switching.count(), 2);
    EXPECT_EQ(f.metric, QStringLiteral("network"));

    // Back and forth: only the last click moves the popover, even to an item clicked before.
    f.clickMetric(QStringLiteral("memory"), memory);
    f.clock.advance(0.05);
    f.clickMetric(QStringLiteral("cpu"), cpu);
    f.clock.advance(0.05);
    f.clickMetric(QStringLiteral("memory"), memory);
    f.clock.advance(0.06);
    EXPECT_EQ(f.window->frame().midX(), 1120);
    f.clock.advance(0.1);
    EXPECT_EQ(f.window->frame().midX(), 1070);
    f.clock.advance(PopoverController::metricSettleDelay);

    // The item whose detail is shown closes the popover at once and clears the focus.
    f.clickMetric(QStringLiteral("memory"), memory);
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_FALSE(f.window->lastCloseAnimated());
    EXPECT_EQ(f.metric, std::nullopt);
}

TEST(PopoverController, AMoveThatDoesNotSettleClosesAndReopensUnderTheNewItem) {
    Fixture f;
    SimStatusItem cpu, memory;
    cpu.setFrame(Rect(1000, 876, 40, 24));
    memory.setFrame(Rect(1050, 876, 40, 24));
    f.clickMetric(QStringLiteral("cpu"), cpu);
    f.clock.advance(1);
    f.clickMetric(QStringLiteral("memory"), memory);
    f.clock.advance(PopoverController::metricSwitchDelay);
    ASSERT_EQ(f.window->frame().midX(), 1070);
    // The window system puts the window elsewhere before the check.
    f.window->setFrame(Rect(600, 656, 332, 220));
    f.clock.advance(PopoverController::metricSettleDelay);
    EXPECT_FALSE(f.popover.isShown());
    EXPECT_TRUE(f.popover.isSwitchingAnchor());
    f.clock.advance(PopoverController::metricReopenDelay);
    EXPECT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.window->frame().midX(), 1070);
    EXPECT_EQ(f.metric, QStringLiteral("memory"));
    f.clock.advance(0);
    EXPECT_FALSE(f.popover.isSwitchingAnchor());
    EXPECT_FALSE(f.log.contains("badge released")) << "the panel stayed open as far as the icon knows";
}

TEST(PopoverController, WithoutAnItemFrameEveryOpeningHangsAtTheSamePlaceUnderTheMenuBar) {
    Fixture f;
    f.mainItem.setFrame(std::nullopt); // StatusNotifierItem hosts do not tell where the item is
    const Point click{1430, 890};      // near the right end of the menu bar
    QSignalSpy moves(f.window, &platform::PopoverWindow::moved);
    for (int opening = 0; opening < 2; ++opening) {
        f.clickAt(click);
        ASSERT_TRUE(f.popover.isShown());
        EXPECT_EQ(f.window->frame(), Rect(1100, 655, 332, 220)) << "opening " << opening;
        EXPECT_LE(moves.count(), 1) << "placed where it stays, not moved after showing";
        moves.clear();
        f.popover.closePopover(false);
        f.clock.advance(1);
    }
}

TEST(PopoverController, ASystemCloseUnderAClickReopensAtMostOnceASecond) {
    Fixture f;
    QSignalSpy cleanUp(&f.popover, &PopoverController::closingCleanUp);
    f.clickIcon();
    f.clock.advance(0.5);

    f.clickInsideWindow();
    f.window->closeBySystem();
    EXPECT_TRUE(f.popover.isShown()) << "re-opened";
    EXPECT_EQ(f.window->showCount(), 2);
    EXPECT_FALSE(f.window->lastShowAnimated());
    EXPECT_EQ(f.window->frame(), Rect(1100, 655, 332, 220));
    f.clock.advance(0);
    EXPECT_FALSE(f.popover.isSwitchingAnchor());
    EXPECT_EQ(cleanUp.count(), 0);

    f.clock.advance(0.9);
    f.clickInsideWindow();
    f.window->closeBySystem();
    EXPECT_FALSE(f.popover.isShown()) << "within a second of the last re-open";
    EXPECT_EQ(cleanUp.count(), 1);

    f.clock.advance(0.4);
    f.clickIcon();
    f.clickInsideWindow();
    f.window->closeBySystem();
    EXPECT_TRUE(f.popover.isShown()) << "1.3 s after the last re-open";
    f.clock.advance(2);

    // A close the app asked for, or one without a click in the window, stays closed.
    f.clickInsideWindow();
    f.popover.closePopover(false);
    EXPECT_FALSE(f.popover.isShown());
    f.clock.advance(1);
    f.clickIcon();
    f.clock.advance(0.3);
    f.window->closeBySystem();
    EXPECT_FALSE(f.popover.isShown());
}

TEST(PopoverController, WithoutATrayFrameTheWindowIsPinnedUnderTheClick) {
    Fixture f;
    f.mainItem.setFrame(std::nullopt);
    f.clickAt(Point{1000, 890});
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.window->frame(), Rect(834, 655, 332, 220));
    ASSERT_TRUE(f.popover.popoverAnchor());
    EXPECT_TRUE(f.popover.popoverAnchor()->trusted);
    EXPECT_TRUE(f.popover.popoverAnchor()->overridesSoundFrame);
    EXPECT_FALSE(f.popover.positioningRect());

    // The panel grows: the window is pinned again and from then on hangs from a point at the anchor.
    f.window->setContentSize({332, 300});
    EXPECT_EQ(f.window->frame(), Rect(834, 575, 332, 300));
    EXPECT_EQ(f.popover.positioningRect(), Rect(999.5, 875, 1, 1));
    EXPECT_EQ(f.window->positioningRect(), Rect(999.5, 875, 1, 1));
    EXPECT_TRUE(f.popover.isSwitchingAnchor());
    f.clock.advance(0);
    EXPECT_FALSE(f.popover.isSwitchingAnchor());
    EXPECT_TRUE(f.popover.isShown());

    QSignalSpy switching(&f.popover, &PopoverController::switchingMetricAnchorChanged);
    f.window->setContentSize({332, 400});
    EXPECT_EQ(f.window->frame(), Rect(834, 475, 332, 400));
    EXPECT_EQ(f.popover.positioningRect(), Rect(999.5, 875, 1, 1));
    EXPECT_EQ(switching.count(), 0);

    // Closing ends the take-over.
    f.popover.closePopover(false);
    EXPECT_FALSE(f.popover.positioningRect());
}

TEST(PopoverController, AWindowThatTakesLongToMakeStillHangsUnderTheClickThatAskedForIt) {
    // Its views load on first use, on a busy machine for longer than a click stays fresh: before
    // the opening (the panel's content) or while its window is made.
    for (const bool slowContent : {true, false}) {
        platform::SimClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 0.0};
        platform::SimScreens screens;
        SimStatusItem item; // no frame: a StatusNotifierItem
        SimPopoverWindow* window = nullptr;
        PopoverController popover{clock, screens, [&]() -> std::unique_ptr<platform::PopoverWindow> {
                                      if (!slowContent)
                                          clock.advance(1.0);
                                      auto made = std::make_unique<SimPopoverWindow>(clock, screens);
                                      window = made.get();
                                      return made;
                                  }};
        popover.mainButton = [&] { return &item; };
        popover.showNormalPanel = [&] {
            if (slowContent)
                clock.advance(1.0);
        };
        screens.setMouseLocation(Point{1000, 890});
        popover.leftClick();
        ASSERT_TRUE(popover.isShown()) << slowContent;
        EXPECT_EQ(window->frame(), Rect(834, 655, 332, 220)) << slowContent;
        ASSERT_TRUE(popover.popoverAnchor());
        EXPECT_EQ(popover.popoverAnchor()->midX, 1000) << slowContent;
    }
}

TEST(PopoverController, ARememberedAnchorOfTheSameDisplayIsReusedAndSmallNudgesAreLeftAlone) {
    Fixture f;
    f.mainItem.setFrame(std::nullopt);
    f.clickAt(Point{1000, 890});
    f.popover.closePopover(false);

    // No frame and no fresh click (the re-open of a running app): the remembered anchor.
    f.clock.advance(1);
    f.popover.togglePopover();
    ASSERT_TRUE(f.popover.isShown());
    EXPECT_EQ(f.window->frame(), Rect(834, 655, 332, 220));

    f.window->setFrame(Rect(836, 657, 332, 220));
    EXPECT_EQ(f.window->frame(), Rect(836, 657, 332, 220)) << "within 2 points";
    f.window->setFrame(Rect(837, 655, 332, 220));
    EXPECT_EQ(f.window->frame(), Rect(834, 655, 332, 220));

    // Another display: nothing remembered fits, so the right end of the visible frame.
    f.popover.closePopover(false);
    f.screens.setScreens({platform::SimScreens::makeScreen(2, Rect(0, 0, 1440, 900))});
    f.clock.advance(1);
    f.popover.togglePopover();
    EXPECT_EQ(f.window->frame(), Rect(1100, 655, 332, 220));
    EXPECT_FALSE(f.popover.popoverAnchor()->trusted);
}

TEST(PopoverController, TheClickIsFreshOnARealClockThatMovesBetweenReads) {
    // Every read of the real clock is a little later than the one before; a click stamped after its
    // opening began would be judged from the future and ignored.
    struct MovingClock final : platform::Clock {
        platform::SimClock base{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 0.0};
        mutable double moved = 0;
        QDateTime now() const override { return base.now(); }
        double uptime() const override { return base.uptime() + (moved += 0.001); }
        platform::TimerId schedule(double delay, std::function<void()> fn, platform::TimerOptions options = {}) override {
            return base.schedule(delay, std::move(fn), options);
        }
        void cancel(platform::TimerId id) override { base.cancel(id); }
        bool isScheduled(platform::TimerId id) const override { return base.isScheduled(id); }
    } clock;
    platform::SimScreens screens;
    SimStatusItem item; // no frame: a StatusNotifierItem
    auto* window = new SimPopoverWindow(clock, screens);
    PopoverController popover{clock, screens, std::unique_ptr<platform::PopoverWindow>(window)};
    popover.mainButton = [&] { return &item; };
    screens.setMouseLocation(Point{1000, 890});
    popover.leftClick();
    ASSERT_TRUE(popover.isShown());
    ASSERT_TRUE(popover.popoverAnchor());
    EXPECT_EQ(popover.popoverAnchor()->midX, 1000);
}
