#include "TestEnvironment.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"

#include <QtCore/QObject>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using platform::SerialQueue;

namespace {

// Work on the queue waits here until the test lets it go.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    void wait() const { opened.wait(); }
};

} // namespace

TEST(SerialQueue, WorkRunsInOrderOffTheMainThreadAndResultsComeBackOnIt) {
    SerialQueue queue(QStringLiteral("test"));
    QObject context;
    std::vector<int> results;
    std::vector<bool> doneOnMain;
    std::atomic<bool> workOnMain{false};
    for (int i = 0; i < 20; ++i) {
        queue.run(
            &context,
            [i, &workOnMain] {
                if (platform::MainQueue::isMainThread())
                    workOnMain = true;
                return i;
            },
            [&](int value) {
                results.push_back(value);
                doneOnMain.push_back(platform::MainQueue::isMainThread());
            });
    }
    ASSERT_TRUE(queue.waitUntilIdle(-1));
    EXPECT_TRUE(results.empty()); // results wait for the main loop
    testsupport::drainMainQueue();
    ASSERT_EQ(results.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(results[i], i);
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(std::all_of(doneOnMain.begin(), doneOnMain.end(), [](bool b) { return b; }));
}

TEST(SerialQueue, AResultWhoseContextIsGoneIsDropped) {
    SerialQueue queue(QStringLiteral("test"));
    auto context = std::make_unique<QObject>();
    bool delivered = false;
    queue.run(context.get(), [] { return 1; }, [&](int) { delivered = true; });
    ASSERT_TRUE(queue.waitUntilIdle(-1));
    context.reset();
    testsupport::drainMainQueue();
    EXPECT_FALSE(delivered);
}

TEST(SerialQueue, WaitsAreBoundedAndAStuckItemHoldsUpNeitherTheWaitNorTheEnd) {
    Gate gate;
    auto queue = std::make_unique<SerialQueue>(QStringLiteral("test"));
    queue->post([gate = gate.opened] { gate.wait(); }); // a service that does not answer
    EXPECT_EQ(queue->runAndWait([] { return 7; }, 50), std::nullopt);
    EXPECT_FALSE(queue->waitUntilIdle(50));
    queue->setShutdownWaitMs(0);
    queue.reset(); // returns with the item still stuck
    gate.open.set_value();
}

TEST(SerialQueue, RunAndWaitHandsBackTheResultAfterWhatWasQueuedBefore) {
    SerialQueue queue(QStringLiteral("test"));
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    EXPECT_EQ(queue.runAndWait(
                  [&] {
                      order.push_back(2);
                      return 42;
                  },
                  -1),
              42);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SerialQueue, AnInlineQueueHasDoneEverythingWhenACallReturns) {
    SerialQueue queue(QStringLiteral("test"), SerialQueue::Mode::Inline);
    QObject context;
    std::vector<int> seen;
    queue.post([&] { seen.push_back(1); });
    queue.run(&context, [] { return 2; }, [&](int value) { seen.push_back(value); });
    EXPECT_EQ(queue.runAndWait([] { return 3; }, 0), 3);
    EXPECT_TRUE(queue.waitUntilIdle(0));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(SerialQueue, ShutDownWaitsForTheItemInFlightAndDropsTheRest) {
    Gate gate;
    std::promise<void> started;
    SerialQueue queue(QStringLiteral("test"));
    std::atomic<bool> firstDone = false, secondRan = false;
    queue.post([&, gate = gate.opened] {
        started.set_value();
        gate.wait();
        firstDone = true;
    });
    queue.post([&] { secondRan = true; });
    started.get_future().wait();

    std::thread stopper([&] { queue.shutDown(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.isShutDown(); }, 5000));
    gate.open.set_value();
    stopper.join();
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);

    QObject context;
    queue.post([&] { secondRan = true; });
    queue.run(&context, [] { return 1; }, [&](int) { secondRan = true; });
    EXPECT_EQ(queue.runAndWait([] { return 1; }, -1), std::nullopt);
    testsupport::drainMainQueue();
    EXPECT_FALSE(secondRan);
}

TEST(SerialQueue, AnInlineQueueRunsNothingOnceShutDown) {
    SerialQueue queue(QStringLiteral("test"), SerialQueue::Mode::Inline);
    queue.shutDown();
    bool ran = false;
    queue.post([&] { ran = true; });
    EXPECT_FALSE(ran);
}
