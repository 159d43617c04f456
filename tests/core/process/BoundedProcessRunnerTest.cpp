#include "ProcessTestSupport.h"
#include "TestEnvironment.h"
#include "core/process/BoundedProcessCancellation.h"
#include "core/process/BoundedProcessRunner.h"
#include "core/process/Shell.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using BoundedProcessRunner::Result;
using processtest::contents;
using processtest::hasEnded;
using processtest::waitFor;

namespace {

const QString sh = QStringLiteral("/bin/sh");

Result runScript(const QString& script, double timeout = 20, qint64 cap = 1 << 20, BoundedProcessCancellation* token = nullptr) {
    return BoundedProcessRunner::run(sh, {QStringLiteral("-c"), script}, timeout, cap, token);
}

QString marker(const QString& name) { return testsupport::temporaryHome() + QLatin1Char('/') + name; }

// Shell words for a tool that runs until it is stopped: opening a named pipe that nobody opens
// for writing never returns.
QString runsUntilStopped() {
    const QString fifo = marker(QStringLiteral("never-written"));
    if (!QFile::exists(fifo)) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    }
    return QStringLiteral("read _ < '%1'").arg(fifo);
}

TEST(BoundedProcessRunner, KeepsExactlyTheCappedPrefixOfTheOutputAndLetsTheToolFinish) {
    // 10 MiB of a repeating 11-byte line, so a prefix shows where it was cut.
    const QString tenMiB = QStringLiteral("yes 0123456789 | head -c 10485760; exit 3");
    QByteArray full;
    while (full.size() < 10485760)
        full += "0123456789\n";
    full.truncate(10485760);

    struct Case {
        qint64 cap;
        qsizetype kept;
    };
    for (const Case c : {Case{4194304, 4194304}, Case{1, 1}, Case{0, 0}, Case{-8, 0}, Case{20 << 20, 10485760}}) {
        SCOPED_TRACE(c.cap);
        const Result result = runScript(tenMiB, 60, c.cap);
        EXPECT_EQ(result.status, 3); // drained to the end, so the tool exits by itself
        EXPECT_FALSE(result.timedOut);
        ASSERT_EQ(result.output.size(), c.kept);
        EXPECT_TRUE(result.output == full.left(c.kept));
    }

    const Shell::Output text = Shell::run(sh, {QStringLiteral("-c"), tenMiB}, 60);
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.output, QString::fromLatin1(full.left(4194304)));
}

TEST(BoundedProcessRunner, StandardErrorArrivesInterleavedWithStandardOutput) {
    const Result result = runScript(QStringLiteral("echo 1; echo 2 >&2; echo 3; echo 4 >&2; exit 0"));
    EXPECT_EQ(result, (Result{0, "1\n2\n3\n4\n", false}));
}

TEST(BoundedProcessRunner, ArgumentsReachTheToolUnchangedAndNoSearchPathIsUsed) {
    const QStringList words{QStringLiteral("it's \"$HOME\" `id`"), QString(), QStringLiteral("a\nb"), QStringLiteral("*")};
    const Result result = BoundedProcessRunner::run(QStringLiteral("/usr/bin/printf"), QStringList{QStringLiteral("[%s]")} + words, 5, 4096);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, QStringLiteral("[it's \"$HOME\" `id`][][a\nb][*]").toUtf8());

    // Not started: a name without a path, a missing file, a file that is not executable, a NUL.
    const QString notExecutable = marker(QStringLiteral("plain"));
    QFile(notExecutable).open(QIODevice::WriteOnly);
    for (const auto& [path, arguments] : {std::pair{QStringLiteral("printf"), QStringList{}},
                                          std::pair{QStringLiteral("/no/such/tool"), QStringList{}},
                                          std::pair{notExecutable, QStringList{}},
                                          std::pair{QStringLiteral("/usr/bin/printf"), QStringList{QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")}}}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(BoundedProcessRunner::run(path, arguments, 5, 4096), (Result{-1, {}, false}));
    }
}

TEST(BoundedProcessRunner, AToolThatIgnoresTerminationIsKilledHalfASecondAfterTheTimeLimit) {
    const QString pidFile = marker(QStringLiteral("pid"));
    QElapsedTimer clock;
    clock.start();
    // The limit leaves the shell ample time to set its trap even on a loaded machine: a TERM
    // before the trap would end it early.
    const double limit = 3;
    const Result result =
        runScript(QStringLiteral("trap '' TERM; echo $$ > '%1'; echo started; %2").arg(pidFile, runsUntilStopped()), limit);
    const double elapsed = clock.nsecsElapsed() / 1e9;

    EXPECT_EQ(result.status, -1);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "started\n");
    // SIGKILL comes only after the grace period; a hang would show as a run far beyond the bound.
    EXPECT_GE(elapsed, limit + 0.5);
    EXPECT_LT(elapsed, limit + 10);
    EXPECT_TRUE(hasEnded(contents(pidFile).trimmed().toInt()));
}

TEST(BoundedProcessRunner, ATimeLimitOfZeroOrLessEndsTheToolAtOnce) {
    for (const double timeout : {0.0, -3.0, std::nan("")}) {
        const Result result = runScript(runsUntilStopped(), timeout);
        EXPECT_EQ(result.status, -1);
        EXPECT_TRUE(result.timedOut);
    }
}

TEST(BoundedProcessRunner, AGrandchildHoldingThePipeDoesNotHoldTheRun) {
    // A grandchild that outlives the tool.
    const Result result = runScript(QStringLiteral("%1 & echo $!").arg(runsUntilStopped()));
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.timedOut);
    const pid_t grandchild = result.output.trimmed().toInt();
    ASSERT_GT(grandchild, 0);
    // The tool ended on its own: what it left running is its own business.
    EXPECT_FALSE(hasEnded(grandchild));
    ::kill(grandchild, SIGKILL);
}

TEST(BoundedProcessRunner, ARunCutShortEndsTheWholeProcessGroup) {
    // Grandchildren that ignore SIGTERM, and one that keeps the pipe open, are killed as well.
    const QString pids = marker(QStringLiteral("pids"));
    // The limit leaves the script ample time to start both and note their pids before it ends.
    const QString script = QStringLiteral("trap '' TERM; %2 & echo $! >> '%1'; (%2; echo late) & echo $! >> '%1'; wait")
                               .arg(pids, runsUntilStopped());
    const Result result = runScript(script, 3);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.output, "");
    const QList<QByteArray> lines = contents(pids).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(waitFor([&] { return hasEnded(line.toInt()); })) << line.toStdString();
}

TEST(BoundedProcessRunner, TwoCancelsSendOneTerminationAndTheToolIsKilledAfterTheGrace) {
    const QString ready = marker(QStringLiteral("ready"));
    BoundedProcessCancellation token;
    Result result;
    std::thread run([&] {
        result = runScript(QStringLiteral("trap 'echo TERM' TERM; : > '%1'; while :; do sleep 0.05; done").arg(ready), 60, 4096, &token);
    });
    ASSERT_TRUE(waitFor([&] { return QFile::exists(ready); }));
    std::thread other([&] { token.cancel(); });
    token.cancel();
    other.join();
    run.join();

    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(result.output.count("TERM"), 1) << result.output.toStdString();
    EXPECT_EQ(result.status, SIGKILL); // the status of a child ended by a signal, not -1
    EXPECT_FALSE(result.timedOut);
}

TEST(BoundedProcessRunner, ACancelledTokenRefusesEveryRunAndStartsNothing) {
    const QString started = marker(QStringLiteral("started"));
    const QString script = QStringLiteral(": > '%1'").arg(started);

    BoundedProcessCancellation idle;
    EXPECT_FALSE(idle.isCancelled());
    EXPECT_EQ(runScript(script, 5, 4096, &idle).status, 0); // a finished run leaves the token idle
    EXPECT_EQ(runScript(script, 5, 4096, &idle).status, 0);
    QFile::remove(started);

    BoundedProcessCancellation token;
    token.cancel();
    EXPECT_EQ(runScript(script, 5, 4096, &token), (Result{-1, {}, false}));
    EXPECT_FALSE(QFile::exists(started));
}

TEST(BoundedProcessRunner, ATokenGuardsOneRunAtATime) {
    const QString first = marker(QStringLiteral("first"));
    const QString second = marker(QStringLiteral("second"));
    BoundedProcessCancellation token;
    Result firstResult;
    const QString fifoWords = runsUntilStopped();
    std::thread run([&] { firstResult = runScript(QStringLiteral(": > '%1'; %2").arg(first, fifoWords), 60, 4096, &token); });
    ASSERT_TRUE(waitFor([&] { return QFile::exists(first); }));

    EXPECT_EQ(runScript(QStringLiteral(": > '%1'").arg(second), 5, 4096, &token), (Result{-1, {}, false}));
    EXPECT_FALSE(QFile::exists(second));

    token.cancel();
    run.join();
    EXPECT_EQ(firstResult.status, SIGTERM);
    EXPECT_FALSE(firstResult.timedOut);
}

TEST(Shell, DecodesOutputAsUtf8WithReplacementCharacters) {
    const Shell::Output output = Shell::run(QStringLiteral("/usr/bin/printf"), {QStringLiteral("\\377ok\\303\\251")});
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.output, QStringLiteral("\uFFFDok\u00E9"));
    EXPECT_EQ(Shell::run(QStringLiteral("/no/such/tool"), {}).status, -1);
}

} // namespace
