#include "core/settings/DefaultsKey.h"
#include "platform/core/SimClock.h"
#include "platform/core/SimMemoryPressure.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/windows/SimWindowCapture.h"
#include "platform/windows/SimWindowSystem.h"
#include "windowservices/SwitcherSupport.h"
#include "windowservices/WindowPreviewProvider.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>

using platform::Rect;
using platform::WindowID;
using platform::WindowInfo;

namespace {

bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

QImage solid(int w, int h, QColor colour = Qt::darkCyan) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A picture of a window drawn as a narrowing strip: transparent corners around a quadrilateral.
QImage distorted(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawPolygon(QPolygonF({QPointF(w * 0.2, 0), QPointF(w * 0.8, 0), QPointF(w, h), QPointF(0, h)}));
    return image;
}

WindowInfo window(WindowID id, qint32 pid, Rect frame = Rect(0, 0, 400, 300)) {
    WindowInfo w;
    w.id = id;
    w.pid = pid;
    w.title = QStringLiteral("Window %1").arg(id);
    w.desktop = 0;
    w.frame = frame;
    return w;
}

SwitcherItem item(WindowID id, qint32 pid, Rect frame = Rect(0, 0, 400, 300), bool minimized = false) {
    return SwitcherItem::window(id, QStringLiteral("Window %1").arg(id), QStringLiteral("App"), pid, std::nullopt,
                                true, false, minimized, false, frame);
}

struct ProviderFixture : testing::Test {
    ProviderFixture() {
        sim.setDesktopCount(1);
        sim.setCurrentDesktop(0);
    }
    WindowPreviewProvider& make() {
        WindowPreviewProvider::Services services;
        services.windowSystem = &sim;
        services.capture = &capture;
        services.defaults = &defaults;
        services.clock = &clock;
        services.captureQueue = &queue;
        services.listWindows = [this](qint32 pid) {
            QList<SwitcherItem> items;
            for (const WindowInfo& w : sim.windows()) {
                if (w.pid == pid)
                    items.append(item(w.id, pid, w.frame));
            }
            return items;
        };
        services.screenRecordingGranted = [this] { return granted; };
        auto pressureSource = std::make_unique<platform::SimMemoryPressure>();
        pressure = pressureSource.get();
        services.memoryPressure = std::move(pressureSource);
        provider = std::make_unique<WindowPreviewProvider>(std::move(services));
        return *provider;
    }

    platform::SimWindowSystem sim;
    platform::SimWindowCapture capture{sim};
    platform::SimUserDefaults defaults;
    platform::SimClock clock;
    WindowServerCaptureQueue queue;
    bool granted = true;
    platform::SimMemoryPressure* pressure = nullptr;
    std::unique_ptr<WindowPreviewProvider> provider;
};

} // namespace

TEST(WindowPreviewFitting, ScalesDownOnlyAndStraightensDistortedStrips) {
    struct Case {
        QSize in;
        double max;
        QSize out;
    };
    for (const Case& c : {Case{{1600, 1000}, 640, {640, 400}}, Case{{300, 200}, 640, {300, 200}},
                          Case{{3000, 1}, 640, {640, 1}}}) {
        EXPECT_EQ(WindowPreviewProvider::bitmapCopy(solid(c.in.width(), c.in.height()), c.max).size(), c.out);
    }
    EXPECT_FALSE(WindowPreviewProvider::rectifiedStripCapture(distorted(16, 100)));
    // A 300-wide strip is straightened and enlarged towards 900 (by at most 3).
    const std::optional<QImage> straight = WindowPreviewProvider::rectifiedStripCapture(distorted(300, 200));
    ASSERT_TRUE(straight);
    EXPECT_NEAR(straight->width(), 900, 10);
    EXPECT_EQ(qAlpha(straight->pixel(straight->width() / 2, straight->height() / 2)), 255);
    const WindowPreviewProvider::Fitted fitted = WindowPreviewProvider::fit(distorted(300, 200), {300, 200}, 640);
    EXPECT_TRUE(fitted.transformed);
    EXPECT_FALSE(WindowPreviewProvider::fit(solid(300, 200), {300, 200}, 640).transformed);
    // 8 % off the window's proportions still covers it; more does not.
    EXPECT_TRUE(SwitcherSupport::captureCoversWindow(432, 400, {400, 400}));
    EXPECT_FALSE(SwitcherSupport::captureCoversWindow(440, 400, {400, 400}));
}

TEST(WindowPreviewFitting, MatchesAWindowByTitleThenByPlace) {
    WindowPreviewProvider::PreviewTarget target{1, 10, QStringLiteral(" Notes\n"), QStringLiteral("App"),
                                                Rect(0, 0, 400, 300), false};
    WindowInfo near = window(2, 10, Rect(10, 0, 400, 300));
    WindowInfo titled = window(3, 10, Rect(900, 900, 100, 100));
    titled.title = QStringLiteral("Notes");
    EXPECT_EQ(WindowPreviewProvider::bestWindowMatch(target, {near, titled})->id, 3u);
    target.title.clear();
    near.title.clear();
    WindowInfo nearer = window(4, 10, Rect(5, 0, 400, 300));
    nearer.title.clear();
    EXPECT_EQ(WindowPreviewProvider::bestWindowMatch(target, {near, nearer})->id, 4u);
    WindowInfo far = window(5, 10, Rect(500, 0, 400, 300));
    EXPECT_FALSE(WindowPreviewProvider::bestWindowMatch(target, {far, window(6, 10, Rect(0, 500, 400, 300))}));
    EXPECT_EQ(WindowPreviewProvider::bestWindowMatch(target, {far})->id, 5u);
    EXPECT_FALSE(WindowPreviewProvider::bestWindowMatch(target, {window(7, 99)}));
}

TEST(WindowServerCaptureQueue, RunsCapturesOneAfterAnotherAndLetsCallersGiveUp) {
    WindowServerCaptureQueue queue;
    QObject context;
    std::latch gate(1);
    QList<int> order;
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    const auto body = [&](int n) {
        return [&, n]() -> std::optional<int> {
            mostRunning = std::max(mostRunning.load(), ++running);
            if (n == 1)
                gate.wait();
            --running;
            return n;
        };
    };
    for (int n = 1; n <= 3; ++n) {
        queue.capture<int>(true, body(n), &context, [&](std::optional<int> v) { order.append(v.value_or(-1)); });
    }
    EXPECT_EQ(queue.pendingCount(), 3);
    // While captures are pending, one that does not wait gives up at once and never runs.
    bool ranSkipped = false;
    std::optional<int> skipped = 42;
    bool skippedDone = false;
    queue.capture<int>(false, [&]() -> std::optional<int> { ranSkipped = true; return 7; }, &context,
                       [&](std::optional<int> v) { skipped = v; skippedDone = true; });
    // A cancelled waiter resumes with nothing at once; its body is skipped when its turn comes.
    bool ranCancelled = false;
    std::optional<int> cancelledValue = 42;
    auto request = queue.capture<int>(true, [&]() -> std::optional<int> { ranCancelled = true; return 8; }, &context,
                                      [&](std::optional<int> v) { cancelledValue = v; });
    request->cancel();
    ASSERT_TRUE(eventually([&] { return skippedDone && !cancelledValue; }));
    gate.count_down();
    ASSERT_TRUE(eventually([&] { return order.size() == 3 && queue.pendingCount() == 0; }));
    EXPECT_EQ(order, (QList<int>{1, 2, 3}));
    EXPECT_EQ(mostRunning.load(), 1);
    EXPECT_FALSE(ranSkipped);
    EXPECT_FALSE(skipped);
    EXPECT_FALSE(ranCancelled);
    // With nothing pending a capture that does not wait runs.
    std::optional<int> alone;
    queue.capture<int>(false, [] { return std::optional(5); }, &context, [&](std::optional<int> v) { alone = v; });
    ASSERT_TRUE(eventually([&] { return alone.has_value(); }));
    EXPECT_EQ(*alone, 5);
}

TEST_F(ProviderFixture, RefreshStoresFittingPicturesAndTakesTheContentOfThoseThatDoNotFit) {
    for (WindowID id : {1u, 2u, 3u}) {
        sim.addWindow(window(id, 10));
    }
    capture.setImage(1, solid(800, 600));       // the window at twice its size: fits, reduced
    capture.setImage(2, solid(400, 100));       // wrong proportions: its content is taken instead
    capture.setContentImage(2, solid(390, 280, Qt::yellow));
    capture.setImage(3, distorted(400, 300));   // distorted: straightened
    WindowPreviewProvider& p = make();
    QHash<WindowID, QImage> updates;
    p.refreshPreviews({item(1, 10), item(2, 10), item(3, 10), SwitcherItem::appOnly(QStringLiteral("App"), 10, false),
                       item(1, 10)},
                      640, [&](WindowID id, const QImage& image) { updates.insert(id, image); });
    ASSERT_TRUE(eventually([&] { return !p.isRefreshing(); }));
    EXPECT_EQ(updates.value(1).size(), QSize(640, 480));
    EXPECT_EQ(updates.value(2).pixelColor(5, 5), QColor(Qt::yellow));
    EXPECT_TRUE(updates.contains(3));
    EXPECT_EQ(capture.captureLog(), (QStringList{"window 1", "window 2", "window 3", "content 2"}));
    ASSERT_TRUE(p.cachedPreview(1));

    // A distorted picture never replaces a thumbnail.
    const QImage before = *p.cachedPreview(3);
    updates.clear();
    p.refreshPreviews({item(3, 10)}, 640, [&](WindowID id, const QImage& image) { updates.insert(id, image); });
    ASSERT_TRUE(eventually([&] { return !p.isRefreshing(); }));
    EXPECT_FALSE(updates.contains(3));
    EXPECT_EQ(*p.cachedPreview(3), before);
}

TEST_F(ProviderFixture, NothingIsCapturedWithoutPermissionOrWhileAnExcludedApplicationIsInFront) {
    WindowInfo front = window(1, 10);
    front.applicationId = QStringLiteral("org.example.Bank");
    sim.addWindow(front);
    capture.setImage(1, solid(400, 300));
    WindowPreviewProvider& p = make();
    granted = false;
    p.refreshPreviews({item(1, 10)});
    EXPECT_FALSE(p.isRefreshing());
    granted = true;
    defaults.applyChanges({{DefaultsKey::windowPreviewExcludedApps, QStringList{QStringLiteral(" org.example.Bank ")}}});
    EXPECT_TRUE(p.captureIsPaused());
    p.refreshPreviews({item(1, 10)});
    EXPECT_FALSE(p.isRefreshing());
    EXPECT_TRUE(capture.captureLog().isEmpty());
}

TEST_F(ProviderFixture, PruningKeepsFortyEightAndSixtyFourMebibytesWithoutEvictingTheRefreshedWindows) {
    WindowPreviewProvider& p = make();
    for (WindowID id = 1; id <= 50; ++id) {
        sim.addWindow(window(id, 10));
        clock.advance(1);
        p.store(solid(10, 10), id);
    }
    // Reading a thumbnail counts as a touch: window 1 is now the most recent.
    clock.advance(1);
    ASSERT_TRUE(p.cachedPreview(1));
    p.pruneCache({});
    QList<WindowID> kept = p.cachedWindows();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept.size(), 48);
    EXPECT_TRUE(kept.contains(1));
    EXPECT_FALSE(kept.contains(2));
    EXPECT_FALSE(kept.contains(3));

    // A window that no longer exists goes at the next pruning, whatever its age.
    sim.removeWindow(50);
    p.pruneCache({});
    EXPECT_FALSE(p.cachedWindows().contains(50));

    // Byte budget: 20 MiB pictures, three active ones above the budget together stay.
    for (WindowID id = 1; id <= 50; ++id)
        sim.removeWindow(id);
    for (WindowID id = 100; id < 105; ++id) {
        sim.addWindow(window(id, 10));
        clock.advance(1);
        p.store(solid(2560, 2048), id); // 20 MiB
    }
    p.pruneCache({});
    EXPECT_EQ(p.cachedWindows().size(), 3); // 60 MiB
    p.pruneCache({102, 103, 104});
    EXPECT_EQ(p.cachedWindows().size(), 3);
    for (WindowID id = 100; id < 105; ++id)
        p.store(solid(2560, 2048), id);
    p.pruneCache({100, 101, 102, 103, 104});
    EXPECT_EQ(p.cachedWindows().size(), 5);
}

TEST_F(ProviderFixture, CriticalMemoryPressureEmptiesTheCache) {
    WindowPreviewProvider& p = make();
    sim.addWindow(window(1, 10));
    p.store(solid(10, 10), 1);
    pressure->raiseCritical();
    EXPECT_TRUE(p.cachedWindows().isEmpty());
    EXPECT_FALSE(p.cachedPreview(1));
}

TEST_F(ProviderFixture, WarmsOnlyTheLastApplicationActivatedWithinTheDelay) {
    sim.addWindow(window(1, 10));
    sim.addWindow(window(2, 20));
    sim.setActiveWindow(2);
    capture.setImage(1, solid(400, 300));
    capture.setImage(2, solid(400, 300));
    WindowPreviewProvider& p = make();
    p.startWarming();
    sim.setActiveWindow(1);
    QCoreApplication::processEvents(); // the activation reaches the provider
    clock.advance(1.0);
    ASSERT_TRUE(eventually([&] { return p.cachedWindows().size() == 1; }));
    EXPECT_EQ(p.cachedWindows(), (QList<WindowID>{1}));

    // Stopping in between warms nothing.
    sim.setActiveWindow(2);
    QCoreApplication::processEvents();
    p.stopWarming();
    clock.advance(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.cachedWindows(), (QList<WindowID>{1}));
}
