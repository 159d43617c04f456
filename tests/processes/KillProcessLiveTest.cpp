#include "ProcessTestSupport.h"
#include "processes/KillProcessService.h"
#include "processes/KillProcessSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <mutex>
#include <unistd.h>

namespace {

// Real child processes ended through the service; every signal it sends is logged.
class KillProcessLiveTest : public ::testing::Test {
protected:
    KillProcessService::Services services() {
        KillProcessService::Services s;
        s.signalled = [this](qint32 pid, int signal) {
            std::lock_guard lock(logLock);
            log.append({pid, signal});
        };
        return s;
    }

    QList<QPair<qint32, int>> signals_() {
        std::lock_guard lock(logLock);
        return log;
    }

    static QProcess* start(QObject* parent, const QString& program, const QStringList& arguments) {
        auto* process = new QProcess(parent);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    static QList<QPair<qint32, qint32>> pairs() {
        QList<QPair<qint32, qint32>> result;
        if (const auto processes = ProcInfo().processes())
            for (const auto& p : *processes)
                result.append({p.pid, p.ppid});
        return result;
    }

    std::mutex logLock;
    QList<QPair<qint32, int>> log;
    QObject owner;
};

bool waitForCall(const std::function<void(std::function<void()>)>& call) {
    bool done = false;
    call([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

} // namespace

TEST_F(KillProcessLiveTest, AStartTimeThatNoLongerMatchesSignalsNothing) {
    QProcess* child = start(&owner, QStringLiteral("/bin/sleep"), {QStringLiteral("1000")});
    const qint32 pid = qint32(child->processId());
    KillProcessService service(services());
    const auto started = service.startTime(pid);
    ASSERT_TRUE(started);
    ASSERT_TRUE(waitForCall([&](auto done) { service.kill(pid, QStringLiteral("sleep"), *started + 1, true, done); }));
    EXPECT_TRUE(signals_().isEmpty());
    EXPECT_FALSE(processtest::hasEnded(pid));

    ASSERT_TRUE(waitForCall([&](auto done) { service.kill(pid, QStringLiteral("sleep"), *started, false, done); }));
    EXPECT_EQ(signals_(), (QList<QPair<qint32, int>>{{pid, SIGTERM}}));
    EXPECT_TRUE((child->state() == QProcess::NotRunning || child->waitForFinished(10000)));
}

TEST_F(KillProcessLiveTest, ATreeIsSignalledDeepestFirstAndTheRootLast) {
    // root sh → (sleep, sh → sleep)
    QProcess* root = start(&owner, QStringLiteral("/bin/sh"),
                           {QStringLiteral("-c"), QStringLiteral("/bin/sleep 1000 & /bin/sh -c '/bin/sleep 1000 & wait' & wait")});
    const qint32 rootPid = qint32(root->processId());
    ASSERT_TRUE(processtest::waitFor([&] { return KillProcessSupport::descendants(rootPid, pairs()).size() == 3; }));
    const QList<qint32> below = KillProcessSupport::descendants(rootPid, pairs());

    KillProcessService service(services());
    KillProcessEntry entry;
    entry.pid = rootPid;
    entry.name = QStringLiteral("sh");
    entry.startedAt = service.startTime(rootPid);
    service.killTree(entry, false);
    ASSERT_TRUE((root->state() == QProcess::NotRunning || root->waitForFinished(10000)));
    ASSERT_TRUE(processtest::waitFor([&] { return signals_().size() == 4; }));
    const auto sent = signals_();
    EXPECT_EQ(sent.first().first, below.last()); // the grandchild first
    EXPECT_EQ(sent.last().first, rootPid);
    QList<qint32> order;
    for (const auto& [pid, signal] : sent) {
        order.append(pid);
        EXPECT_EQ(signal, SIGTERM);
    }
    EXPECT_EQ(order, (QList<qint32>{below[2], below[1], below[0], rootPid}));
    for (const qint32 pid : below)
        EXPECT_TRUE(processtest::waitFor([&] { return processtest::hasEnded(pid); })) << pid;
}

// As an unprivileged user against children of root: the signal is refused, one administrator
// request carries a guarded clause for every target, and that command run by root ends exactly them.
TEST_F(KillProcessLiveTest, RefusedSignalsGoToOneAdministratorRequest) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the test runs the killer as the user nobody against root's children";
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/processes_admin_kill_helper");
    ASSERT_TRUE(QFile::exists(helper));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup);
    // A program name nothing else on the machine carries, so the batch meets only these children.
    const QString name = QStringLiteral("qvl-target-%1").arg(::getpid());
    const QString program = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    const QString other = dir.filePath(QStringLiteral("qvl-other-%1").arg(::getpid()));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), other));
    const QString logPath = dir.filePath(QStringLiteral("pkexec.log"));
    const QString stub = dir.filePath(QStringLiteral("pkexec"));
    {
        QFile file(stub);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '" + logPath.toUtf8() + "'\nexit 0\n");
    }
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    {
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    }
    ::chmod(QFile::encodeName(logPath).constData(), 0666);

    QProcess* first = start(&owner, program, {QStringLiteral("1000")});
    QProcess* second = start(&owner, program, {QStringLiteral("1001")});
    // The printed start time has whole seconds, and `ps` derives it from the uptime, so it may sit
    // a second off the kernel's boot time: the bystander starts two seconds later.
    const auto firstStart = ProcInfo().startTime(qint32(first->processId()));
    ASSERT_TRUE(firstStart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > qint64(*firstStart / 1000000u) + 1; }, 4000));
    QProcess* bystander = start(&owner, other, {QStringLiteral("1000")});

    QProcess run;
    run.start(QStringLiteral("/usr/bin/setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                   QStringLiteral("--clear-groups"), helper, stub, name});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_FALSE(processtest::hasEnded(qint32(first->processId())));

    const QList<QByteArray> argv = processtest::contents(logPath).split('\0');
    const qsizetype c = argv.lastIndexOf("-c");
    ASSERT_GT(c, 0) << processtest::contents(logPath).toStdString();
    ASSERT_EQ(argv.at(c - 1), "/bin/sh");
    const QString command = QString::fromUtf8(argv.at(c + 1));
    EXPECT_EQ(argv.count("--disable-internal-agent"), 1); // one request for both
    for (QProcess* target : {first, second})
        EXPECT_TRUE(command.contains(QStringLiteral("/bin/kill -15 %1;").arg(target->processId())))
            << command.toStdString();
    EXPECT_FALSE(command.contains(QString::number(bystander->processId())));

    // The clause guards its process: with another process's number it ends nothing.
    const QString firstClause = command.section(QStringLiteral("; if "), 0, 0);
    const QString wrongPid = QString(firstClause).replace(QString::number(first->processId()), QString::number(bystander->processId()));
    EXPECT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), wrongPid}), 0);
    EXPECT_FALSE(processtest::hasEnded(qint32(bystander->processId()))) << wrongPid.toStdString();
    EXPECT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}), 0);
    EXPECT_TRUE((first->state() == QProcess::NotRunning || first->waitForFinished(10000)));
    EXPECT_TRUE((second->state() == QProcess::NotRunning || second->waitForFinished(10000)));
    EXPECT_FALSE(processtest::hasEnded(qint32(bystander->processId())));
    bystander->kill();
    bystander->waitForFinished();
}
