#include "ProcessTestSupport.h"
#include "TestEnvironment.h"
#include "core/admin/AdminShell.h"
#include "core/process/BoundedProcessRunner.h"
#include "core/process/ShellSupport.h"
#include "platform/privileged/LinuxAdminAuthorization.h"
#include "platform/privileged/SimAdminAuthorization.h"

#include <QtCore/QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <memory>
#include <gtest/gtest.h>

using platform::AdminAuthorization;
using platform::LinuxAdminAuthorization;
using platform::SimAdminAuthorization;

namespace {

QString path(const QString& name) { return testsupport::temporaryHome() + QLatin1Char('/') + name; }

QStringList nulSeparated(const QByteArray& data) {
    QStringList words = QString::fromUtf8(data).split(QChar(u'\0'));
    words.removeLast();
    return words;
}

// A pkexec that logs its arguments and answers as $PKEXEC_ANSWER says ("later": the dialog stays up
// until the test writes its answer into the pipe <log>.answer); when it grants, it runs the rest of
// its arguments as the current user.
QString stubPkexec(const QString& log) {
    const QString stub = path(QStringLiteral("pkexec"));
    QFile file(stub);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\n"
                              "echo $$ > %1.pid\n"
                              "printf '%s\\0' \"$@\" > %1\n"
                              "case \"$PKEXEC_ANSWER\" in dismiss) exit 126;; refuse) exit 127;; later) read reply < %1.answer; [ \"$reply\" = yes ] || exit 126;; esac\n"
                              "shift\n"
                              "exec \"$@\"\n")
                   .arg(*ShellSupport::quoted(log))
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return stub;
}

TEST(AdminShell, ACommandReachesTheToolByteForByteThroughPkexec) {
    const QString log = path(QStringLiteral("pkexec.log"));
    const QString out = path(QStringLiteral("out"));
    LinuxAdminAuthorization pkexec(stubPkexec(log));
    AdminShell shell(pkexec);

    const QString awkward = QStringLiteral("a\"b\\c $(touch pwned) `id` 'q'\nline");
    const QStringList argv{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("printf %s \"$1\" > \"$2\""),
                           QStringLiteral("sh"), awkward, out};
    const QString prompt = QStringLiteral("Quorvelle needs your password to \"test\".");
    EXPECT_TRUE(shell.runSync(argv, prompt));
    EXPECT_EQ(QString::fromUtf8(processtest::contents(out)), awkward);
    EXPECT_EQ(nulSeparated(processtest::contents(log)),
              (QStringList{QStringLiteral("--disable-internal-agent"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                           QStringLiteral("exec \"$@\""), prompt} +
               argv));
}

TEST(AdminShell, EveryWayARequestCanEndOtherThanSuccessIsFalse) {
    const QString log = path(QStringLiteral("pkexec.log"));
    const QString stub = stubPkexec(log);
    struct Case {
        const char* name;
        QByteArray answer;
        QString pkexec;
        QStringList argv;
        AdminAuthorization::Outcome outcome;
    };
    const QStringList fails{QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exit 4")};
    const QStringList succeeds{QStringLiteral("/bin/true")};
    const Case cases[] = {
        {"granted", "", stub, succeeds, AdminAuthorization::Outcome::succeeded},
        {"dialog dismissed", "dismiss", stub, succeeds, AdminAuthorization::Outcome::dismissed},
        {"refused", "refuse", stub, succeeds, AdminAuthorization::Outcome::notAuthorized},
        {"command failed", "", stub, fails, AdminAuthorization::Outcome::failed},
        {"no pkexec", "", path(QStringLiteral("none")), succeeds, AdminAuthorization::Outcome::unavailable},
        {"command without a path", "", stub, {QStringLiteral("true")}, AdminAuthorization::Outcome::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("PKEXEC_ANSWER", c.answer);
        LinuxAdminAuthorization pkexec(c.pkexec);
        const auto runTool = [](const QString& tool, const QStringList& arguments) {
            return BoundedProcessRunner::run(tool, arguments, 20, 4096).status;
        };
        EXPECT_EQ(pkexec.run(c.argv, QStringLiteral("why"), runTool), c.outcome);
        AdminShell shell(pkexec);
        EXPECT_EQ(shell.runSync(c.argv, QStringLiteral("why")), c.outcome == AdminAuthorization::Outcome::succeeded);
    }
}

TEST(AdminShell, ASecondRequestWhileADialogIsOpenFailsAtOnceWithoutASecondDialog) {
    SimAdminAuthorization dialog;
    dialog.setHoldsDialogs(true);
    AdminShell shell(dialog);

    std::atomic<int> first{-1};
    shell.run({QStringLiteral("/bin/true")}, QStringLiteral("first"), [&](bool ok) { first = ok; });
    ASSERT_TRUE(dialog.waitForOpenDialog());

    std::atomic<int> second{-1};
    shell.run({QStringLiteral("/bin/true")}, QStringLiteral("second"), [&](bool ok) { second = ok; });
    EXPECT_TRUE(processtest::waitFor([&] { return second != -1; }));
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(shell.runSync({QStringLiteral("/bin/true")}, QStringLiteral("third")));
    EXPECT_EQ(dialog.requests().size(), 1);

    dialog.closeDialog(); // dismissed
    EXPECT_TRUE(processtest::waitFor([&] { return first != -1; }));
    EXPECT_EQ(first, 0);

    // Free again: the next request is shown and, granted, runs.
    dialog.setHoldsDialogs(false);
    dialog.setAnswer(SimAdminAuthorization::Answer::grant);
    EXPECT_TRUE(shell.runSync({QStringLiteral("/bin/true")}, QStringLiteral("fourth")));
    EXPECT_FALSE(shell.runSync({QStringLiteral("/bin/false")}, QStringLiteral("fifth")));
    const auto requests = dialog.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(1).reason, QStringLiteral("fourth"));
}

TEST(AdminShell, AtShutdownTheOpenDialogGoesAwayAndALaterYesRunsNothing) {
    const QString log = path(QStringLiteral("pkexec.log"));
    const QString marker = path(QStringLiteral("ran-as-root"));
    qputenv("PKEXEC_ANSWER", "later");
    QFile::remove(log + ".answer");
    ASSERT_EQ(::mkfifo(QFile::encodeName(log + ".answer").constData(), 0600), 0);
    LinuxAdminAuthorization pkexec(stubPkexec(log));
    auto shell = std::make_unique<AdminShell>(pkexec);

    std::atomic<int> outcome{-1};
    shell->run({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("touch \"$1\""), QStringLiteral("sh"), marker},
               QStringLiteral("why"), [&](bool ok) { outcome = ok; });
    ASSERT_TRUE(processtest::waitFor([&] { return QFile::exists(log); })); // the dialog is up

    const pid_t dialogProcess = processtest::contents(log + ".pid").trimmed().toInt();
    ASSERT_GT(dialogProcess, 0);

    shell->shutdown(); // the application quits: returns once the request has ended
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(processtest::hasEnded(dialogProcess)); // its "yes" can come no more
    EXPECT_FALSE(shell->runSync({QStringLiteral("/bin/true")}, QStringLiteral("after the quit")));
    // The user's yes: nobody is left to hear it.
    const int answer = ::open(QFile::encodeName(log + ".answer").constData(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(answer, -1);
    if (answer >= 0) {
        (void)!::write(answer, "yes\n", 4);
        ::close(answer);
    }
    shell.reset();
    qputenv("PKEXEC_ANSWER", "");
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
