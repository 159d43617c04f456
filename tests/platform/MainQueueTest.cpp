#include "TestEnvironment.h"
#include "platform/core/MainQueue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <gtest/gtest.h>

TEST(MainQueue, WorkPostedFromAWorkerRunsOnTheMainThreadInOrder) {
    std::vector<int> order;
    std::vector<bool> onMain;
    QThread* worker = QThread::create([&] {
        EXPECT_FALSE(platform::MainQueue::isMainThread());
        for (int i = 0; i < 50; ++i) {
            platform::MainQueue::runOrPost([&, i] {
                order.push_back(i);
                onMain.push_back(platform::MainQueue::isMainThread());
            });
        }
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_TRUE(order.empty()); // nothing runs before the main queue turns
    testsupport::drainMainQueue();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(std::all_of(onMain.begin(), onMain.end(), [](bool b) { return b; }));
}

TEST(MainQueue, RunOrPostRunsAtOnceOnTheMainThreadAndPostWaitsForTheNextTurn) {
    bool ran = false;
    platform::MainQueue::runOrPost([&] { ran = true; });
    EXPECT_TRUE(ran);
    bool posted = false;
    platform::MainQueue::post([&] { posted = true; });
    EXPECT_FALSE(posted);
    testsupport::drainMainQueue();
    EXPECT_TRUE(posted);
}
