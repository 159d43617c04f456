#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/hud/OverlayPanel.h"
#include "app/hud/QuickToolCountdownModel.h"
#include "app/hud/QuickToolHUD.h"
#include "app/hud/QuickToolToastModel.h"
#include "platform/core/LinuxClock.h"
#include "platform/core/SimClock.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/SimScreens.h"

#include <QtCore/QDir>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>

using platform::Rect;

namespace {

class QuickToolHUDTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        hud = std::make_unique<QuickToolHUD>(clock, screens, engine.get());
    }
    void TearDown() override {
        hud.reset();
        testsupport::drainMainQueue();
        ViewTest::TearDown();
    }

    // The model of what the toast panel shows; null when it shows nothing.
    template <class Model>
    Model* shown() const {
        OverlayPanel* panel = hud->panel();
        if (!panel || !panel->isVisible() || !panel->view())
            return nullptr;
        return qobject_cast<Model*>(panel->view()->property("model").value<QObject*>());
    }
    QString toastMessage() const {
        auto* toast = shown<QuickToolToastModel>();
        return toast ? toast->message() : QString();
    }
    bool panelShowing() const { return hud->panel() && hud->panel()->isVisible(); }

    platform::SimClock clock;
    platform::SimScreens screens;
    std::unique_ptr<QuickToolHUD> hud;
};

} // namespace

TEST_F(QuickToolHUDTest, AToastHangsBelowTheTopOfThePointersScreenAndFadesAfterOneAndAHalfSeconds) {
    screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, 0, 1440, 900)),
                        platform::SimScreens::makeScreen(2, Rect(1440, 0, 1920, 1080))});
    screens.setMouseLocation({2000, 500});
    EXPECT_EQ(hud->currentWindowNumber(), std::nullopt);

    hud->show(QStringLiteral("doc.on.doc"), QStringLiteral("Copied"));
    ASSERT_EQ(toastMessage(), QStringLiteral("Copied"));
    ASSERT_TRUE(hud->currentWindowNumber().has_value());
    EXPECT_EQ(*hud->currentWindowNumber(), hud->panel()->windowNumber());
    EXPECT_TRUE(hud->panel()->ignoresMouseEvents());
    EXPECT_FALSE(hud->panel()->canBecomeKey());
    EXPECT_TRUE(hud->panel()->hasShadow());

    const Rect frame = hud->panel()->frame();
    EXPECT_GT(frame.width(), 40);
    EXPECT_NEAR(frame.midX(), 1440 + 960, 1);          // centred on the second screen
    EXPECT_NEAR(frame.maxY(), 1080 - 25 - 24, 0.5);    // 24 below its visible top

    clock.advance(1.49);
    EXPECT_EQ(toastMessage(), QStringLiteral("Copied"));
    clock.advance(0.01 + 0.21); // fading out
    EXPECT_TRUE(panelShowing());
    clock.advance(0.01);
    EXPECT_FALSE(panelShowing());
    EXPECT_EQ(hud->panel()->view(), nullptr); // the content goes with it
    EXPECT_EQ(hud->currentWindowNumber(), std::nullopt);
}

TEST_F(QuickToolHUDTest, ANewerToastReplacesTheShownOneAndCountsItsOwnTime) {
    hud->show(QStringLiteral("checkmark"), QStringLiteral("First"));
    OverlayPanel* panel = hud->panel();
    clock.advance(0.5);
    hud->show(QStringLiteral("checkmark"), QStringLiteral("Second"));
    EXPECT_EQ(hud->panel(), panel); // one panel, reused
    EXPECT_EQ(toastMessage(), QStringLiteral("Second"));
    clock.advance(1.49 + 0.22); // 1.99 s after the first toast, but not yet 1.5 s + fade after the second
    EXPECT_EQ(toastMessage(), QStringLiteral("Second"));
    clock.advance(0.01);
    EXPECT_FALSE(panelShowing());
}

TEST_F(QuickToolHUDTest, AToastPostedDuringTheFadeOutStays) {
    hud->show(QStringLiteral("checkmark"), QStringLiteral("First"));
    clock.advance(1.5 + 0.1); // the fade-out of the first has begun
    hud->show(QStringLiteral("checkmark"), QStringLiteral("Second"));
    clock.advance(0.2); // the first fade-out's end passes
    EXPECT_EQ(toastMessage(), QStringLiteral("Second"));
    clock.advance(1.29);
    EXPECT_EQ(toastMessage(), QStringLiteral("Second"));
    clock.advance(0.01 + 0.22);
    EXPECT_FALSE(panelShowing());
}

TEST_F(QuickToolHUDTest, ASwatchTakesTheSymbolsPlace) {
    hud->show(QStringLiteral("eyedropper"), QStringLiteral("#FF8800 copied"), QColor(255, 136, 0));
    auto* toast = shown<QuickToolToastModel>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->showsSwatch());
    EXPECT_EQ(toast->swatch(), QColor(255, 136, 0));
}

TEST_F(QuickToolHUDTest, TheCountdownShowsThreeTwoOneWithADrainingRing) {
    for (int seconds : {3, 2, 1}) {
        hud->showCountdown(seconds);
        auto* countdown = shown<QuickToolCountdownModel>();
        ASSERT_NE(countdown, nullptr) << seconds;
        EXPECT_EQ(countdown->value(), seconds);
        EXPECT_EQ(countdown->progress(), 1.0);
        EXPECT_FALSE(hud->panel()->hasShadow());
        EXPECT_EQ(hud->panel()->frame().size, (platform::Size{106, 106}));
        clock.advance(0.46);
        EXPECT_NEAR(countdown->progress(), 0.5, 1.0 / 30 / 0.92 + 1e-9); // redrawn 30 times a second
        clock.advance(0.46);
        EXPECT_LT(countdown->progress(), 0.03); // its last frame before the fade
        EXPECT_TRUE(panelShowing()); // fading out until the next call cuts it short
        if (seconds > 1)
            clock.advance(0.08);
    }
    clock.advance(0.21);
    EXPECT_TRUE(panelShowing());
    clock.advance(0.01);
    EXPECT_FALSE(panelShowing());
    EXPECT_EQ(clock.pendingTimers(), 0u); // no frame timer outlives the countdown
}

TEST_F(QuickToolHUDTest, CallsFromAWorkerArriveInOrderOnTheMainThread) {
    int finished = 0;
    QThread* worker = QThread::create([&] {
        hud->show(QStringLiteral("checkmark"), QStringLiteral("First"));
        hud->show(QStringLiteral("checkmark"), QStringLiteral("Second"));
        hud->showScrollingCapture(QStringLiteral("Scroll slowly"), QStringLiteral("Finish"), QStringLiteral("Cancel"),
                                  [&] { ++finished; }, [] {});
        hud->updateScrollingCapture(100);
        hud->updateScrollingCapture(1200);
        hud->markScrollingCaptureFinishing();
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(hud->panel(), nullptr); // nothing before the main queue turns
    EXPECT_EQ(hud->scrollingModel(), nullptr);

    testsupport::drainMainQueue();
    EXPECT_EQ(toastMessage(), QStringLiteral("Second"));
    ScrollingCaptureHUDModel* banner = hud->scrollingModel();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->height(), 1200);
    EXPECT_EQ(banner->heightText(), QStringLiteral("1200 px"));
    EXPECT_TRUE(banner->isFinishing());
    banner->finish(); // finishing has begun already
    EXPECT_EQ(finished, 0);

    QThread* ender = QThread::create([&] { hud->dismissScrollingCapture(); });
    ender->start();
    ender->wait();
    delete ender;
    EXPECT_TRUE(hud->currentScrollingWindowNumber().has_value());
    testsupport::drainMainQueue();
    EXPECT_EQ(hud->scrollingModel(), nullptr);
    EXPECT_EQ(hud->currentScrollingWindowNumber(), std::nullopt);
}

TEST_F(QuickToolHUDTest, FinishActsOnceAndCancelIsIgnoredOnceFinishingHasBegun) {
    QStringList calls;
    auto start = [&] {
        hud->showScrollingCapture(QStringLiteral("Scroll slowly"), QStringLiteral("Finish"), QStringLiteral("Cancel"),
                                  [&] { calls << QStringLiteral("finish"); }, [&] { calls << QStringLiteral("cancel"); });
        return hud->scrollingModel();
    };
    ScrollingCaptureHUDModel* banner = start();
    ASSERT_NE(banner, nullptr);
    OverlayPanel* panel = hud->scrollingPanel();
    EXPECT_TRUE(panel->canBecomeKey());
    EXPECT_FALSE(panel->ignoresMouseEvents());
    EXPECT_TRUE(hud->currentScrollingWindowNumber().has_value());

    // Escape and Return reach the banner through its panel's keyboard.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    panel->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QTest::keyClick(panel, Qt::Key_Escape);
    banner->cancel(); // Cancel works any number of times before finishing
    QTest::keyClick(panel, Qt::Key_Return);
    QTest::keyClick(panel, Qt::Key_Return);
    banner->finish();
    banner->cancel();
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_EQ(calls, (QStringList{"cancel", "cancel", "finish"}));
    EXPECT_TRUE(banner->isFinishing());

    // A new banner starts idle; the mark from outside has the same effect as Finish, without it.
    calls.clear();
    banner = start();
    EXPECT_FALSE(banner->isFinishing());
    EXPECT_EQ(hud->scrollingPanel(), panel);
    hud->markScrollingCaptureFinishing();
    banner->finish();
    banner->cancel();
    EXPECT_TRUE(calls.isEmpty());

    hud->dismissScrollingCapture();
    EXPECT_FALSE(panel->isVisible());
    hud->updateScrollingCapture(50); // without a banner: nothing
    hud->markScrollingCaptureFinishing();
    hud->dismissScrollingCapture();
    EXPECT_EQ(hud->scrollingModel(), nullptr);
}

