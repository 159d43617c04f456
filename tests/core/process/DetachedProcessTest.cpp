#include "core/process/DetachedProcess.h"

#include "ProcessTestSupport.h"
#include "TestEnvironment.h"
#include "core/process/BoundedProcessRunner.h"
#include "core/process/ShellSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

const QString kProbe = QStringLiteral(QUORVELLE_RELAUNCH_PROBE);
const QString kWaiter = QStringLiteral(QUORVELLE_RELAUNCH_WAITER);

QStringList lines(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first line that starts with `prefix`, split into words; waits up to ten seconds for it.
QStringList awaitLine(const QString& log, const QString& prefix) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        for (const QString& line : lines(log)) {
            if (line.startsWith(prefix))
                return line.split(QLatin1Char(' '));
        }
        QThread::msleep(20);
    }
    return {};
}

// A folder whose name a shell would misread: arguments must reach the child as they are.
QString awkwardFolder() {
    const QString folder = testsupport::temporaryHome() + QStringLiteral("/it's a \"$HOME\" folder");
    QDir().mkpath(folder);
    return folder;
}

int runFirst(const QString& log, const QString& lock, const QString& waiter, int limit, bool holdsLock, bool waitsForWaiter) {
    QProcess probe;
    probe.start(kProbe, {QStringLiteral("first"), log, lock, waiter, QString::number(limit),
                         holdsLock ? QStringLiteral("1") : QStringLiteral("0"),
                         waitsForWaiter ? QStringLiteral("1") : QStringLiteral("0")});
    EXPECT_TRUE(probe.waitForFinished(30000));
    return probe.exitCode();
}

TEST(DetachedProcess, SpawnStartsExactlyThatFileWithItsArgumentsInASessionOfItsOwn) {
    const QString log = awkwardFolder() + QStringLiteral("/log");
    const auto started = DetachedProcess::spawn(kProbe, {QStringLiteral("second"), log, QStringLiteral("999999999")});
    ASSERT_TRUE(started);
    const QStringList line = awaitLine(log, QStringLiteral("second "));
    ASSERT_EQ(line.size(), 4);
    EXPECT_EQ(line.at(2), "gone");
    EXPECT_EQ(line.at(3), "session-leader");
    ::waitpid(started.value(), nullptr, 0);

    const auto missing = DetachedProcess::spawn(QStringLiteral("/no/such/program"), {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
    EXPECT_EQ(missing.error().description, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

TEST(DetachedProcess, ARelaunchStartsOnlyAfterTheRunningProcessHasEnded) {
    // The running application normally holds its instance lock already; without it the call takes
    // the lock itself.
    for (const bool holdsLock : {true, false}) {
        SCOPED_TRACE(holdsLock ? "lock held by the application" : "lock taken by the call");
        const QString folder = awkwardFolder();
        const QString log = folder + (holdsLock ? QStringLiteral("/held.log") : QStringLiteral("/taken.log"));
        const QString lock = folder + (holdsLock ? QStringLiteral("/held.lock") : QStringLiteral("/taken.lock"));
        ASSERT_EQ(runFirst(log, lock, kWaiter, DetachedProcess::defaultWaitLimitSeconds, holdsLock, false), 0);

        const QStringList second = awaitLine(log, QStringLiteral("second "));
        const QStringList firstExit = awaitLine(log, QStringLiteral("first-exit "));
        ASSERT_EQ(second.size(), 4) << lines(log).join(" | ").toStdString();
        ASSERT_EQ(firstExit.size(), 2);
        EXPECT_GT(second.at(1).toLongLong(), firstExit.at(1).toLongLong());
        EXPECT_NE(second.at(2), "running");
        EXPECT_EQ(second.at(3), "session-leader");
    }
}

TEST(DetachedProcess, AProcessThatDoesNotEndInTimeIsNotStartedAgain) {
    const QString folder = awkwardFolder();
    const QString log = folder + QStringLiteral("/log");
    ASSERT_EQ(runFirst(log, folder + QStringLiteral("/instance.lock"), kWaiter, 1, true, true), 0);
    // The waiter gave up while the first process still ran, so nothing can start any more.
    EXPECT_EQ(awaitLine(log, QStringLiteral("waiter-exit ")).value(1), "75");
    for (const QString& line : lines(log))
        EXPECT_FALSE(line.startsWith(QStringLiteral("second"))) << line.toStdString();
}

TEST(DetachedProcess, ARelaunchThatCannotStartIsReported) {
    const QString folder = awkwardFolder();
    const QString lock = folder + QStringLiteral("/instance.lock");
    struct Case {
        const char* name;
        QString lock;
        QString path;
        QString waiter;
        int error;
    };
    const Case cases[] = {
        {"missing waiter", lock, kProbe, folder + QStringLiteral("/no-waiter"), ENOENT},
        {"missing program", lock, folder + QStringLiteral("/no-program"), kWaiter, ENOENT},
        {"program not executable", lock, lock, kWaiter, EACCES},
        {"relative program", lock, QStringLiteral("relaunch-probe"), kWaiter, EINVAL},
        {"lock folder missing", folder + QStringLiteral("/none/instance.lock"), kProbe, kWaiter, ENOENT},
    };
    QFile(lock).open(QIODevice::WriteOnly);
    for (const Case& c : cases) {
        const auto started = DetachedProcess::spawnAfterLockRelease(c.lock, c.path, {}, c.waiter);
        ASSERT_FALSE(started) << c.name;
        EXPECT_EQ(started.error().code, c.error) << c.name;
        EXPECT_FALSE(started.error().description.isEmpty()) << c.name;
    }
}

TEST(DetachedProcess, TheDetachingShellTextQuotesTheCommandItself) {
    EXPECT_EQ(DetachedProcess::detachedShellCommand({QStringLiteral("/bin/echo"), QStringLiteral("a b")}),
              QStringLiteral("set -- '/bin/echo' 'a b'; { if [ -x /usr/bin/perl ]; then exec /usr/bin/perl -e "
                             "'use POSIX (); POSIX::setsid(); $SIG{HUP} = \"IGNORE\"; exec { $ARGV[0] } @ARGV; exit 127' "
                             "\"$@\"; else exec /usr/bin/nohup \"$@\"; fi; } >/dev/null 2>&1 &"));
    EXPECT_FALSE(DetachedProcess::detachedShellCommand({QStringLiteral("/bin/echo"), QString(QChar(u'\0'))}));
}

TEST(DetachedProcess, TheDetachingShellTextReturnsAtOnceAndRunsExactlyTheCommandInASessionOfItsOwn) {
    const QString folder = awkwardFolder();
    // Where a misread "touch pwned" would leave its file.
    ASSERT_TRUE(QDir::setCurrent(folder));
    const QString report = folder + QStringLiteral("/report");
    const QString go = folder + QStringLiteral("/go");
    // A file name a shell (or perl's one-word exec) would misread.
    const QString tool = folder + QStringLiteral("/it's a tool; touch pwned");
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > %1.args\necho $$ > %1\nwhile [ ! -e %2 ]; do sleep 0.02; done\n")
                     .arg(*ShellSupport::quoted(report), *ShellSupport::quoted(go))
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QStringList arguments{QStringLiteral("$(touch pwned)"), QStringLiteral("`id`"), QStringLiteral("two\nlines"), QString()};
    for (const QStringList& argv : {QStringList{tool}, QStringList{tool} + arguments}) {
        SCOPED_TRACE(argv.size());
        QFile::remove(report);
        QFile::remove(go);
        const auto text = DetachedProcess::detachedShellCommand(argv);
        ASSERT_TRUE(text);
        const auto result = BoundedProcessRunner::run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), *text}, 20, 4096);
        EXPECT_EQ(result, (BoundedProcessRunner::Result{0, {}, false}));

        // The shell has returned while the command still waits for its signal to end.
        ASSERT_TRUE(processtest::waitFor([&] { return !processtest::contents(report).trimmed().isEmpty(); }));
        const pid_t pid = processtest::contents(report).trimmed().toInt();
        EXPECT_FALSE(processtest::hasEnded(pid));
        const QByteArray stat = processtest::contents(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        ASSERT_GT(fields.size(), 3);
        EXPECT_EQ(fields.at(3).toInt(), pid); // session leader
        QStringList received = QString::fromUtf8(processtest::contents(report + QStringLiteral(".args"))).split(QChar(u'\0'));
        received.removeLast();
        EXPECT_EQ(received, argv);
        QFile(go).open(QIODevice::WriteOnly);
        EXPECT_TRUE(processtest::waitFor([&] { return processtest::hasEnded(pid); }));
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pwned")));
}

} // namespace
