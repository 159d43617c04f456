#include "ProcessTestSupport.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/windows/LinuxWindowSystem.h"
#include "processes/KillProcessService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A window-owning child on the test desktop: ending it politely closes its window, and a restart
// opens its desktop entry again.
struct KillProcessDesktopTest : testing::Test {
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "needs a display (scripts/with-desktop)";
        ASSERT_TRUE(system.isAvailable());
        ASSERT_TRUE(dir.isValid());
        pidFile = dir.filePath(QStringLiteral("pids"));
        entry = dir.filePath(QStringLiteral("quorvelle-process-test.desktop"));
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Process Test\nExec=env QT_QPA_PLATFORM=xcb " + helper().toUtf8() + " " +
                   pidFile.toUtf8() + "\n");
    }

    static QString helper() { return QCoreApplication::applicationDirPath() + QStringLiteral("/processes_window_helper"); }

    QList<qint32> pids() const {
        QList<qint32> result;
        for (const QByteArray& line : processtest::contents(pidFile).split('\n'))
            if (!line.isEmpty())
                result.append(line.toInt());
        return result;
    }

    bool ownsWindow(qint32 pid) const {
        for (const auto& window : system.windows())
            if (window.pid == pid)
                return true;
        return false;
    }

    KillProcessService::Services services() {
        KillProcessService::Services s;
        s.apps = [this] {
            QHash<qint32, KillProcessService::App> apps;
            for (const auto& window : system.windows())
                if (window.pid)
                    apps.insert(*window.pid, {QStringLiteral("Process Test"), entry});
            return apps;
        };
        s.closeWindows = [this](qint32 pid) {
            bool asked = false;
            for (const auto& window : system.windows())
                if (window.pid == pid)
                    asked = system.requestClose(window.id) || asked;
            return asked;
        };
        s.launch = [](const QString& path) { return platform::DesktopLauncher::launch(path); };
        s.signalled = [this](qint32, int) { ++signals_; };
        return s;
    }

    platform::LinuxWindowSystem system;
    QTemporaryDir dir;
    QString pidFile;
    QString entry;
    int signals_ = 0;

    // The helper application with a real window (the tests themselves draw offscreen), once it
    // owns that window.
    void startWindowedHelper(QProcess& app, qint32& pid) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        app.setProcessEnvironment(environment);
        app.start(helper(), {pidFile});
        ASSERT_TRUE(app.waitForStarted());
        pid = qint32(app.processId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return pids().contains(pid) && ownsWindow(pid); }, 10000));
    }
};

} // namespace

namespace {

const KillProcessEntry* row(const KillProcessService& service, qint32 pid) {
    for (const auto& entry : service.entries())
        if (entry.pid == pid)
            return &entry;
    return nullptr;
}

bool refreshed(KillProcessService& service) {
    bool done = false;
    service.refresh(true, [&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

} // namespace

TEST_F(KillProcessDesktopTest, AnApplicationIsAskedToQuitThroughItsWindows) {
    QProcess app;
    qint32 pid = 0;
    ASSERT_NO_FATAL_FAILURE(startWindowedHelper(app, pid));

    KillProcessService service(services());
    ASSERT_TRUE(refreshed(service));
    const KillProcessEntry* entry = row(service, pid);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isRegularApp);
    EXPECT_EQ(entry->name, QStringLiteral("Process Test"));
    service.kill(*entry, false);
    EXPECT_TRUE(app.state() == QProcess::NotRunning || app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit); // it quit by itself
    EXPECT_EQ(signals_, 0);
}

TEST_F(KillProcessDesktopTest, RestartOpensTheDesktopEntryOnceTheAppHasQuit) {
    QProcess app;
    qint32 pid = 0;
    ASSERT_NO_FATAL_FAILURE(startWindowedHelper(app, pid));

    KillProcessService service(services());
    ASSERT_TRUE(refreshed(service));
    const KillProcessEntry* entry = row(service, pid);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(service.canRestart(*entry));
    EXPECT_EQ(entry->bundleURL, this->entry);
    service.restart(*entry);
    EXPECT_TRUE(app.state() == QProcess::NotRunning || app.waitForFinished(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pids().size() == 2; }, 10000));
    const qint32 relaunched = pids().last();
    EXPECT_NE(relaunched, pid);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ownsWindow(relaunched); }, 10000));
    EXPECT_FALSE(service.hasPendingRestart());
    ::kill(relaunched, SIGTERM);
}
