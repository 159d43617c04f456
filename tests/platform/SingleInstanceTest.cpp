#include "TestEnvironment.h"
#include "platform/core/SingleInstance.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <gtest/gtest.h>

using platform::SingleInstance;

TEST(SingleInstance, ASecondClaimAsksTheFirstToReopen) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(testsupport::temporaryHome()));
    SingleInstance first(QStringLiteral("quorvelle-test-instance"));
    int reopened = 0;
    first.onReopenRequested = [&] { ++reopened; };
    ASSERT_EQ(first.claim(), SingleInstance::Role::Primary);

    // The second claim runs on another thread: it waits for the first one's answer, which the
    // main event loop delivers.
    SingleInstance::Role second = SingleInstance::Role::Failed;
    QThread* other = QThread::create([&] {
        SingleInstance instance(QStringLiteral("quorvelle-test-instance"));
        second = instance.claim();
    });
    other->start();
    while (!other->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    other->wait();
    delete other;
    EXPECT_EQ(second, SingleInstance::Role::Secondary);
    EXPECT_EQ(reopened, 1);
}

using platform::SingleInstance;

TEST(SingleInstance, TheLockIsFreeAgainWhenTheFirstEnds) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(testsupport::temporaryHome()));
    {
        SingleInstance first(QStringLiteral("quorvelle-test-instance"));
        ASSERT_EQ(first.claim(), SingleInstance::Role::Primary);
    }
    SingleInstance again(QStringLiteral("quorvelle-test-instance"));
    EXPECT_EQ(again.claim(), SingleInstance::Role::Primary);
    EXPECT_TRUE(SingleInstance::lockFilePath(QStringLiteral("x")).startsWith(testsupport::temporaryHome()));
}
