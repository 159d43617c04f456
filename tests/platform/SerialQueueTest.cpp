#include "platform/core/SerialQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using platform::SerialQueue;

TEST(SerialQueue, RunsWorkInOrderOnItsOwnThreadAndCompletesOnTheMainThread) {
    SerialQueue queue(QStringLiteral("com.quorvelle.test.serial"));
    std::vector<int> order; // touched by the queue only, read after the last completion
    std::thread::id workerThread;
    QThread* completionThread = nullptr;
    int completions = 0;
    for (int i = 0; i < 5; ++i)
        queue.async<int>(
            [&, i] {
                workerThread = std::this_thread::get_id();
                order.push_back(i);
                return i * 10;
            },
            [&, i](int result) {
                EXPECT_EQ(result, i * 10);
                completionThread = QThread::currentThread();
                ++completions;
            });
    ASSERT_TRUE(QTest::qWaitFor([&] { return completions == 5; }, 5000));
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4}));
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_EQ(completionThread, QCoreApplication::instance()->thread());
}

TEST(SerialQueue, ShutDownWaitsForTheJobInFlightAndDropsTheRest) {
    SerialQueue queue(QStringLiteral("com.quorvelle.test.serial"));
    std::promise<void> started, release;
    std::atomic<bool> firstDone = false, secondRan = false;
    queue.async([&] {
        started.set_value();
        release.get_future().wait();
        firstDone = true;
    });
    queue.async([&] { secondRan = true; });
    started.get_future().wait();

    std::thread stopper([&] { queue.shutDown(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue.isShutDown(); }, 5000));
    release.set_value();
    stopper.join();
    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);

    queue.async([&] { secondRan = true; });
    queue.shutDown();
    EXPECT_FALSE(secondRan);
}

TEST(SerialQueue, TheSynchronousKindRunsAtOnceOnTheCaller) {
    const auto queue = SerialQueue::synchronous(QStringLiteral("com.quorvelle.test.serial"));
    std::vector<int> steps;
    queue->async<int>([&] { steps.push_back(1); return 2; }, [&](int value) { steps.push_back(value); });
    steps.push_back(3);
    EXPECT_EQ(steps, std::vector<int>({1, 2, 3}));
    queue->shutDown();
    queue->async([&] { steps.push_back(4); });
    EXPECT_EQ(steps.size(), 3u);
}
