#include "FakeLogind.h"
#include "PrivateBus.h"
#include "ProcessTestSupport.h"
#include "TestEnvironment.h"
#include "core/admin/AdminShell.h"
#include "core/process/BoundedProcessRunner.h"
#include "core/process/ShellSupport.h"
#include "keepawake/Sudoers.h"
#include "keepawake/SudoersSupport.h"
#include "platform/privileged/SimAdminAuthorization.h"
#include "platform/session/LinuxPowerInhibit.h"
#include "platform/session/SimPowerInhibit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString home(const QString& name) { return testsupport::temporaryHome() + QLatin1Char('/') + name; }

// The permission bits as stat gives them.
unsigned mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void writeFile(const QString& path, const QByteArray& data = "rule\n") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(SudoersSupport, RuleLineAndPowerReport) {
    EXPECT_EQ(SudoersSupport::clamshellRule(501),
              QStringLiteral("#501 ALL=(root) NOPASSWD: /usr/bin/pmset disablesleep 1, /usr/bin/pmset disablesleep 0"));
    EXPECT_TRUE(SudoersSupport::clamshellRule(0).startsWith(QStringLiteral("#0 ALL")));

    struct Case {
        const char* report;
        bool disabled;
    };
    for (const Case c : {Case{"System-wide power settings:\n SleepDisabled\t\t1\n", true}, Case{"SleepDisabled 1", true},
                         Case{" SleepDisabled  \t 0\n", false}, Case{"Currently in use:\n standby 1\n", false},
                         Case{"SleepDisabled1", false}}) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(SudoersSupport::sleepDisabled(QString::fromLatin1(c.report)), c.disabled);
    }
}

// The install command run for real, as the current user, against a folder of the test's own and
// a visudo stand-in that accepts or rejects the file.
class SudoersInstall : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir::setCurrent(testsupport::temporaryHome())); // where a misread "touch pwned" would land
        folder = home(QStringLiteral("sudoers.d"));
        rule = folder + QStringLiteral("/quorvelle-clamshell");
        legacy = {folder + QStringLiteral("/quorvelle-utils-clamshell"), folder + QStringLiteral("/quorv-clamshell")};
        visudo = home(QStringLiteral("visudo"));
        writeFile(visudo, QByteArrayLiteral("#!/bin/sh\n"
                                            "[ \"$1\" = -c ] && [ \"$2\" = -f ] || exit 2\n"
                                            "[ \"$(stat -c %a \"$3\")\" = 440 ] || exit 3\n"
                                            "grep -q '^#[0-9]* ALL=(root) NOPASSWD: ' \"$3\"\n"));
        QFile(visudo).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    int install(const QString& line) {
        const QStringList argv = SudoersSupport::installCommand(rule, line, legacy, visudo);
        return BoundedProcessRunner::run(argv.first(), argv.mid(1), 20, 4096).status;
    }

    QStringList entries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    QString folder, rule, visudo;
    QStringList legacy;
};

TEST_F(SudoersInstall, AValidRuleReplacesTheLegacyFilesWithOneReadOnlyFile) {
    const QString line = SudoersSupport::clamshellRule(501);
    for (const QString& old : legacy)
        writeFile(old);
    ASSERT_EQ(install(line), 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("quorvelle-clamshell")});
    EXPECT_EQ(processtest::contents(rule), (line + QLatin1Char('\n')).toUtf8());
    EXPECT_EQ(mode(rule), 0440u);

    // A missing folder is created; an existing one keeps its mode.
    QDir(folder).removeRecursively();
    ASSERT_EQ(install(line), 0);
    EXPECT_EQ(mode(folder), 0755u);
    ::chmod(QFile::encodeName(folder).constData(), 0750);
    ASSERT_EQ(install(line), 0);
    EXPECT_EQ(mode(folder), 0750u);
}

TEST_F(SudoersInstall, ARejectedRuleLeavesNothingNewAndTheOldRuleUntouched) {
    writeFile(rule, "#501 the rule that works\n");
    writeFile(legacy.first());
    // A value with shell characters reaches the file as text, never as a command.
    EXPECT_EQ(install(QStringLiteral("not a rule $(touch pwned) `touch pwned`; touch pwned")), 1);
    EXPECT_EQ(processtest::contents(rule), "#501 the rule that works\n");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("quorvelle-clamshell"), QStringLiteral("quorvelle-utils-clamshell")}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));

    // visudo missing altogether: the same.
    visudo = home(QStringLiteral("no-visudo"));
    EXPECT_EQ(install(SudoersSupport::clamshellRule(501)), 1);
    EXPECT_EQ(processtest::contents(rule), "#501 the rule that works\n");
    EXPECT_EQ(entries().size(), 2);
}

class SudoersService : public ::testing::Test {
protected:
    platform::SimAdminAuthorization dialog;
    AdminShell shell{dialog};
};

TEST_F(SudoersService, TheLidLockIsALogindInhibitorThatNeedsNoPassword) {
    testsupport::PrivateBus privateBus;
    ASSERT_TRUE(privateBus.isRunning());
    testsupport::FakeLogind logind(privateBus.address());
    ASSERT_TRUE(logind.isRunning());
    const QDBusConnection bus = QDBusConnection::connectToBus(logind.busAddress(), QStringLiteral("sudoers-test"));
    {
        Sudoers sudoers(std::make_unique<platform::LinuxPowerInhibit>(bus), shell, home(QStringLiteral("root")));
        EXPECT_TRUE(sudoers.isConfigured());
        EXPECT_TRUE(processtest::waitFor([&] { return logind.heldInhibitors() == 0; })); // the probe gave it back

        EXPECT_TRUE(sudoers.pmsetDisableSleep(true));
        EXPECT_TRUE(sudoers.pmsetDisableSleep(true)); // already held: no second lock
        EXPECT_EQ(logind.heldInhibitors(), 1);
        EXPECT_TRUE(logind.inhibitCalls().last().startsWith(QStringLiteral("handle-lid-switch|Quorvelle|")));
        EXPECT_EQ(logind.inhibitCalls().last().section(QLatin1Char('|'), 3), QStringLiteral("block"));
        EXPECT_TRUE(sudoers.isConfigured());

        EXPECT_TRUE(sudoers.pmsetDisableSleep(false));
        EXPECT_TRUE(processtest::waitFor([&] { return logind.heldInhibitors() == 0; }));

        // Sleep switched off again and the application gone: the lock goes with it.
        EXPECT_TRUE(sudoers.pmsetDisableSleep(true));
        EXPECT_EQ(logind.heldInhibitors(), 1);
    }
    EXPECT_TRUE(processtest::waitFor([&] { return logind.heldInhibitors() == 0; }));
    EXPECT_TRUE(dialog.requests().isEmpty());

    logind.setRefuseInhibit(true);
    Sudoers refused(std::make_unique<platform::LinuxPowerInhibit>(bus), shell, home(QStringLiteral("root")));
    EXPECT_FALSE(refused.isConfigured());
    EXPECT_FALSE(refused.pmsetDisableSleep(true));
    EXPECT_TRUE(refused.pmsetDisableSleep(false));
}

TEST_F(SudoersService, SwitchesRunOneAfterAnotherEvenWhileOneWaitsForItsAnswer) {
    // The lock's answer comes on a later turn of the queue's event loop; a switch queued meanwhile
    // must not run in between, or sleep would stay off with nobody wanting it.
    auto inhibit = std::make_unique<platform::SimPowerInhibit>();
    platform::SimPowerInhibit* sim = inhibit.get();
    Sudoers sudoers(std::move(inhibit), shell, home(QStringLiteral("root")));
    std::atomic<int> answered{0};
    sudoers.pmsetDisableSleep(true, [&](bool) { ++answered; });
    sudoers.pmsetDisableSleep(false, [&](bool) { ++answered; });
    EXPECT_TRUE(processtest::waitFor([&] { return answered == 2; }));
    EXPECT_TRUE(sudoers.isConfigured()); // a probe leaves the state as it is, and the queue idle
    EXPECT_EQ(sim->heldCount(), 0);
}

TEST_F(SudoersService, InstallReportsWhetherTheLockWorks) {
    auto inhibit = std::make_unique<platform::SimPowerInhibit>();
    platform::SimPowerInhibit* sim = inhibit.get();
    Sudoers sudoers(std::move(inhibit), shell, home(QStringLiteral("root")));
    for (const bool works : {true, false}) {
        sim->setFailureCode(works ? 0 : -1);
        std::atomic<int> result{-1};
        sudoers.install([&](bool ok) { result = ok; });
        EXPECT_TRUE(processtest::waitFor([&] { return result != -1; }));
        EXPECT_EQ(result, works);
        EXPECT_EQ(sim->heldCount(), 0);
    }
    EXPECT_TRUE(dialog.requests().isEmpty());
}

TEST_F(SudoersService, RemovingAsksForThePasswordOnlyWhenARuleFileExists) {
    const QString root = home(QStringLiteral("root"));
    Sudoers sudoers(std::make_unique<platform::SimPowerInhibit>(), shell, root);
    const auto remove = [&] {
        std::atomic<int> result{-1};
        sudoers.remove([&](bool ok) { result = ok; });
        EXPECT_TRUE(processtest::waitFor([&] { return result != -1; }));
        return result == 1;
    };

    EXPECT_FALSE(sudoers.ruleFilesPresent());
    EXPECT_TRUE(remove());
    EXPECT_TRUE(dialog.requests().isEmpty());

    const QString legacy = root + QStringLiteral("/etc/sudoers.d/quorv-clamshell");
    writeFile(legacy);
    EXPECT_TRUE(sudoers.ruleFilesPresent());
    EXPECT_FALSE(remove()); // the user dismissed the dialog
    EXPECT_TRUE(QFile::exists(legacy));

    dialog.setAnswer(platform::SimAdminAuthorization::Answer::grant);
    EXPECT_TRUE(remove());
    EXPECT_FALSE(sudoers.ruleFilesPresent());
    const auto requests = dialog.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last().argv,
              (QStringList{QStringLiteral("/bin/rm"), QStringLiteral("-f"), QStringLiteral("--"),
                           root + QStringLiteral("/etc/sudoers.d/quorvelle-clamshell"),
                           root + QStringLiteral("/etc/sudoers.d/quorvelle-utils-clamshell"), legacy}));
    EXPECT_EQ(requests.last().reason, QStringLiteral("Quorvelle will remove the password-free closed-lid rule."));
}

TEST_F(SudoersService, RestoringAsksTheCallerOnlyWhileSleepIsOff) {
    auto inhibit = std::make_unique<platform::SimPowerInhibit>();
    platform::SimPowerInhibit* sim = inhibit.get();
    Sudoers sudoers(std::move(inhibit), shell, home(QStringLiteral("root")));
    const auto restore = [&](std::function<bool()> shouldProceed) {
        int result = -1;
        sudoers.restoreSleepWithAuthorization(QStringLiteral("prompt"), std::move(shouldProceed), [&](bool ok) { result = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 10000));
        return result;
    };

    // Sleep already normal: no question.
    bool asked = false;
    EXPECT_EQ(restore([&] { return asked = true; }), 1);
    EXPECT_FALSE(asked);

    ASSERT_TRUE(sudoers.pmsetDisableSleep(true));
    // The caller declines: sleep stays off.
    EXPECT_EQ(restore([&] {
                  EXPECT_FALSE(sudoers.isConfigured()); // a restore in flight pauses the test
                  return false;
              }),
              0);
    EXPECT_EQ(sim->heldCount(), 1);
    EXPECT_TRUE(sudoers.isConfigured()); // and the counter is back

    EXPECT_EQ(restore([] { return true; }), 1);
    EXPECT_EQ(sim->heldCount(), 0);
    EXPECT_TRUE(dialog.requests().isEmpty());
}

} // namespace
