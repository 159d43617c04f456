#include "platform/core/LinuxClock.h"
#include "platform/core/SimClock.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <gtest/gtest.h>

using platform::SimClock;

TEST(SimClock, FiresTimersInDueOrderWithTheClockAtEachDueTime) {
    SimClock clock;
    const double start = clock.uptime();
    std::vector<std::pair<int, double>> fired;
    clock.schedule(3, [&] { fired.push_back({3, clock.uptime() - start}); });
    clock.schedule(1, [&] { fired.push_back({1, clock.uptime() - start}); });
    clock.schedule(1, [&] { fired.push_back({2, clock.uptime() - start}); }); // same due: posting order
    clock.advance(2);
    EXPECT_EQ(fired, (std::vector<std::pair<int, double>>{{1, 1.0}, {2, 1.0}}));
    clock.advance(5);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2], (std::pair<int, double>{3, 3.0}));
    EXPECT_DOUBLE_EQ(clock.uptime() - start, 7.0);
}

TEST(SimClock, WallClockMovesWithUptimeAndCanBeSetAlone) {
    SimClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC), 50);
    clock.advance(90);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 1), QTime(8, 1, 30), Qt::UTC));
    clock.setNow(QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_DOUBLE_EQ(clock.uptime(), 140);
    clock.advance(1);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1), Qt::UTC));
}

TEST(SimClock, RepeatingTimersCancelAndReschedulingFromCallbacks) {
    SimClock clock;
    int ticks = 0;
    platform::TimerId repeating = 0;
    repeating = clock.schedule(30, [&] {
        if (++ticks == 3)
            clock.cancel(repeating);
    }, {.repeating = true, .tolerance = 5});
    int chained = 0;
    std::function<void()> chain = [&] {
        if (++chained < 4)
            clock.schedule(0.5, chain);
    };
    clock.schedule(0, chain);
    const auto cancelled = clock.schedule(10, [&] { ADD_FAILURE() << "cancelled timer fired"; });
    clock.cancel(cancelled);
    EXPECT_FALSE(clock.isScheduled(cancelled));

    clock.advance(0);
    EXPECT_EQ(chained, 1); // a zero delay fires on advance(0), its follower is not yet due
    clock.advance(200);
    EXPECT_EQ(chained, 4);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(SimClock, AbsoluteTimeCountsFrom2001) {
    SimClock clock(QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC));
    EXPECT_DOUBLE_EQ(clock.absoluteTime(), 60.0);
}

TEST(LinuxClock, OneShotAndRepeatingTimersFireOnTheEventLoop) {
    platform::LinuxClock clock;
    const double before = clock.uptime();
    QEventLoop loop;
    int repeats = 0;
    bool oneShot = false;
    platform::TimerId rep = clock.schedule(0.01, [&] {
        if (++repeats == 3) {
            clock.cancel(rep);
            loop.quit();
        }
    }, {.repeating = true});
    const auto id = clock.schedule(0.005, [&] { oneShot = true; });
    const auto cancelled = clock.schedule(0.001, [&] { ADD_FAILURE() << "cancelled timer fired"; });
    clock.cancel(cancelled);
    loop.exec();
    EXPECT_TRUE(oneShot);
    EXPECT_FALSE(clock.isScheduled(id));
    EXPECT_FALSE(clock.isScheduled(rep));
    EXPECT_EQ(repeats, 3);
    EXPECT_GT(clock.uptime(), before);
    EXPECT_LT(qAbs(clock.now().secsTo(QDateTime::currentDateTimeUtc())), 2);
}
