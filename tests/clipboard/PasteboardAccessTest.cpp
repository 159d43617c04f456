#include "TestEnvironment.h"
#include "platform/pasteboard/GeneralPasteboardAccess.h"
#include "platform/pasteboard/SimPasteboard.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace {

// The queue's clock and deadline timer under the test's hand: the deadline fires when the test
// says, and the clock reads what the test set.
struct FakeTime {
    std::atomic<double> now{100};
    std::vector<std::function<void()>> deadlines;
    int cancelled = 0;

    platform::GeneralPasteboardAccess make(platform::Pasteboard& board) {
        return platform::GeneralPasteboardAccess(
            board, QStringLiteral("test.pasteboard"), [this] { return now.load(); },
            [this](double, std::function<void()> action) {
                deadlines.push_back(std::move(action));
                return std::function<void()>([this] { ++cancelled; });
            });
    }
    void fireDeadlines() {
        for (auto& action : deadlines)
            action();
    }
};

struct Calls {
    std::vector<std::optional<int>> then;
    std::vector<std::optional<int>> didFinish;
};

void run(platform::GeneralPasteboardAccess& access, double timeout, std::function<std::optional<int>()> work,
         Calls& calls) {
    access.async<int>(
        timeout, [work](const platform::GeneralPasteboardAccess::IsExpired&) { return work(); },
        [&calls](std::optional<int> value) { calls.then.push_back(value); },
        [&calls](std::optional<int> value) { calls.didFinish.push_back(value); });
}

void settle(platform::GeneralPasteboardAccess& access) {
    ASSERT_TRUE(access.waitUntilIdle(10000));
    testsupport::drainMainQueue();
}

} // namespace

TEST(GeneralPasteboardAccess, ThenOnceAndDidFinishWithTheRealResult) {
    platform::SimPasteboard board;
    FakeTime time;
    auto access = time.make(board);

    // A time-out of 0: the work never runs, both hear nothing once.
    Calls zero;
    bool ran = false;
    run(access, 0, [&ran] { ran = true; return std::optional<int>(1); }, zero);
    settle(access);
    time.fireDeadlines();
    EXPECT_FALSE(ran);
    EXPECT_EQ(zero.then, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(zero.didFinish, (std::vector<std::optional<int>>{std::nullopt}));

    // In time: didFinish first, then the result, and the deadline timer is cancelled.
    time.deadlines.clear();
    Calls inTime;
    run(access, 5, [] { return std::optional<int>(7); }, inTime);
    settle(access);
    EXPECT_EQ(inTime.then, (std::vector<std::optional<int>>{7}));
    EXPECT_EQ(inTime.didFinish, (std::vector<std::optional<int>>{7}));
    EXPECT_EQ(time.cancelled, 2);
}

TEST(GeneralPasteboardAccess, LateResultGoesOnlyToDidFinish) {
    platform::SimPasteboard board;
    FakeTime time;
    auto access = time.make(board);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> hasStarted = started->get_future();
    Calls calls;
    run(access, 5, [released, started] {
        started->set_value();
        released.wait();
        return std::optional<int>(3);
    }, calls);
    hasStarted.wait();
    time.now = 106;
    time.fireDeadlines();
    EXPECT_EQ(calls.then, (std::vector<std::optional<int>>{std::nullopt}));
    release.set_value();
    settle(access);
    EXPECT_EQ(calls.then.size(), 1u) << "then is never called twice";
    EXPECT_EQ(calls.didFinish, (std::vector<std::optional<int>>{3}));
}

TEST(GeneralPasteboardAccess, ResultBackInTimeButMainThreadBusyCountsAsLate) {
    platform::SimPasteboard board;
    FakeTime time;
    auto access = time.make(board);
    Calls calls;
    run(access, 5, [] { return std::optional<int>(9); }, calls);
    ASSERT_TRUE(access.waitUntilIdle(10000));
    // The work ended in time, but the main thread reaches the result only after the deadline.
    time.now = 105;
    testsupport::drainMainQueue();
    time.fireDeadlines();
    EXPECT_EQ(calls.then, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_EQ(calls.didFinish, (std::vector<std::optional<int>>{9}));
}

TEST(GeneralPasteboardAccess, JobsRunOneAfterAnother) {
    platform::SimPasteboard board;
    FakeTime time;
    auto access = time.make(board);
    std::vector<int> order;
    std::mutex mutex;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    Calls calls;
    for (int i = 0; i < 3; ++i) {
        run(access, 5, [&, i] {
            if (running.fetch_add(1) > 0)
                overlapped = true;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            running.fetch_sub(1);
            return std::optional<int>(i);
        }, calls);
    }
    settle(access);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(calls.then, (std::vector<std::optional<int>>{0, 1, 2}));
}
