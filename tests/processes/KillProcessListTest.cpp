#include "FakeSystemTree.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/SimUserDefaults.h"
#include "processes/KillProcessService.h"
#include "processes/ProcInfo.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t bootSeconds = 1700000000;
constexpr const char* kernelThreadFlags = "2129984"; // 0x208040, PF_KTHREAD among them

// A /proc tree: init, a kernel thread, an application with a helper and a zombie child, the X
// server, the window manager and an unrelated program.
class ProcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        tree.write(QStringLiteral("/proc/stat"), "cpu  1 2 3 4\nbtime " + QByteArray::number(bootSeconds) + "\nprocesses 9\n");
        process(1, "systemd", 'S', 0, "4194560", 0, 100, "/sbin/init");
        process(2, "kthreadd", 'S', 0, kernelThreadFlags, 0, 0, {});
        process(100, "my app) (x", 'S', 1, "4194560", 500, 250, "/opt/My App/bin/app", "/opt/My App/bin/app");
        process(101, "helper", 'S', 100, "4194560", 100, 300, QByteArray("helper\0--type=gpu", 17));
        process(102, "defunct", 'Z', 100, "4194564", 0, 300, {});
        process(200, "Xorg", 'S', 1, "4194560", 10, 50, QByteArray("/usr/lib/xorg/Xorg\0:0", 21));
        process(300, "openbox", 'S', 1, "4194560", 10, 60, "openbox");
        process(400, "sleep", 'S', 1, "4194560", 0, 900, "/usr/bin/sleep", "/usr/bin/sleep");
    }

    void process(qint32 pid, const QByteArray& comm, char state, qint32 ppid, const char* flags, std::uint64_t cpuTicks,
                 std::uint64_t startTicks, const QByteArray& cmdline, const QString& exe = {}) {
        const QString dir = QStringLiteral("/proc/%1").arg(pid);
        tree.write(dir + QStringLiteral("/stat"),
                   QByteArray::number(pid) + " (" + comm + ") " + state + ' ' + QByteArray::number(ppid) + " 1 1 0 -1 " + flags +
                       " 0 0 0 0 " + QByteArray::number(cpuTicks) + " 0 0 0 20 0 1 0 " + QByteArray::number(startTicks) +
                       " 1000000 256\n");
        tree.write(dir + QStringLiteral("/cmdline"), cmdline);
        if (!exe.isEmpty())
            tree.symlink(dir + QStringLiteral("/exe"), exe);
    }

    std::uint64_t started(std::uint64_t ticks) const {
        const long rate = ::sysconf(_SC_CLK_TCK);
        return bootSeconds * 1000000u + ticks * 1000000u / std::uint64_t(rate);
    }

    KillProcessService::Services services() {
        KillProcessService::Services s;
        s.defaults = &defaults;
        s.proc = ProcInfo(tree.systemRoot());
        s.apps = [this] {
            ++appReads;
            return QHash<qint32, KillProcessService::App>{{100, {QStringLiteral("My App"), QStringLiteral("/apps/my-app.desktop")}}};
        };
        s.windowManagerPid = [] { return std::optional<qint32>(300); };
        s.uptime = [this] { return uptime; };
        s.now = [this] { return started(250) + 10000000u; }; // the application has run for 10 s
        return s;
    }

    static void refreshAndWait(KillProcessService& service, bool force) {
        bool done = false;
        service.refresh(force, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    }

    static const KillProcessEntry* find(const QList<KillProcessEntry>& rows, qint32 pid) {
        for (const auto& row : rows)
            if (row.pid == pid)
                return &row;
        return nullptr;
    }

    testsupport::FakeSystemTree tree;
    platform::SimUserDefaults defaults;
    double uptime = 100;
    int appReads = 0;
};

} // namespace

TEST_F(ProcFixture, ProcInfoReadsTheTree) {
    const ProcInfo proc(tree.systemRoot());
    const auto processes = proc.processes();
    ASSERT_TRUE(processes);
    QHash<qint32, ProcInfo::Process> byPid;
    for (const auto& p : *processes)
        byPid.insert(p.pid, p);
    ASSERT_EQ(byPid.size(), 8);

    const auto& app = byPid[100];
    EXPECT_EQ(app.comm, QStringLiteral("my app) (x")); // blanks and ")" inside the name
    EXPECT_EQ(app.ppid, 1);
    EXPECT_EQ(app.shortName(), QStringLiteral("app"));
    EXPECT_EQ(app.path(), QStringLiteral("/opt/My App/bin/app"));
    EXPECT_EQ(app.residentBytes, 256u * std::uint64_t(::sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(proc.startTime(100), started(250));

    EXPECT_EQ(byPid[101].shortName(), QStringLiteral("helper")); // argv[0], the exe link unreadable
    EXPECT_EQ(byPid[101].path(), QStringLiteral("helper"));
    EXPECT_FALSE(byPid[101].exe);
    EXPECT_TRUE(byPid[2].isKernelThread);
    EXPECT_EQ(byPid[2].shortName(), QStringLiteral("kthreadd"));
    EXPECT_TRUE(byPid[102].isZombie);
    EXPECT_EQ(byPid[102].shortName(), QStringLiteral("defunct"));
    EXPECT_FALSE(proc.startTime(999));
}

TEST_F(ProcFixture, TheListNamesProtectsAndFoldsProcesses) {
    defaults.setValue(DefaultsKey::killProcessGroupRelated, false);
    KillProcessService service(services());
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, true));
    const auto rows = service.entries();
    ASSERT_EQ(rows.size(), 8);
    const auto* app = find(rows, 100);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name, QStringLiteral("My App"));
    EXPECT_TRUE(app->isRegularApp);
    EXPECT_EQ(app->bundleURL, QStringLiteral("/apps/my-app.desktop"));
    EXPECT_EQ(app->startedAt, started(250));
    EXPECT_DOUBLE_EQ(app->cpuPercent, 500.0 / double(::sysconf(_SC_CLK_TCK)) / 10.0 * 100.0); // first reading: lifetime average
    EXPECT_FALSE(app->isProtected);
    for (const qint32 pid : {1, 2, 200, 300}) // init, a kernel thread, the X server, the window manager
        EXPECT_TRUE(find(rows, pid)->isProtected) << pid;
    EXPECT_FALSE(find(rows, 400)->isProtected);
    EXPECT_FALSE(find(rows, 101)->isProtected);

    // One more second of CPU in two seconds of wall time: the next reading shows the difference.
    process(100, "my app) (x", 'S', 1, "4194560", 500 + std::uint64_t(::sysconf(_SC_CLK_TCK)), 250, "/opt/My App/bin/app",
            "/opt/My App/bin/app");
    uptime += 2;
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, true));
    EXPECT_DOUBLE_EQ(find(service.entries(), 100)->cpuPercent, 50.0);

    service.setGroupRelated(true);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::killProcessGroupRelated));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(service.entries(), 101) == nullptr; }, 10000));
    const auto* group = find(service.entries(), 100);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->groupedCount, 3); // the helper and the zombie under the application
    EXPECT_EQ(service.entries().size(), 6);
}

TEST_F(ProcFixture, ACachedListIsNotReadAgainWithinThreeSeconds) {
    KillProcessService service(services());
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, false));
    EXPECT_TRUE(service.hasLoadedOnce());
    const int reads = appReads;
    uptime += 2.9;
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, false));
    EXPECT_EQ(appReads, reads);
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, true));
    EXPECT_EQ(appReads, reads + 1);
    uptime += 3.0;
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(service, false));
    EXPECT_EQ(appReads, reads + 2);

    // A tree that cannot be read keeps the last list.
    KillProcessService::Services broken = services();
    broken.proc = ProcInfo(platform::SystemRoot(tree.root() + QStringLiteral("/missing")));
    KillProcessService empty(broken);
    ASSERT_NO_FATAL_FAILURE(refreshAndWait(empty, true));
    EXPECT_FALSE(empty.hasLoadedOnce());
    EXPECT_TRUE(empty.entries().isEmpty());
    EXPECT_FALSE(empty.isRefreshing());
}

TEST_F(ProcFixture, SortChoicesPersist) {
    defaults.registerDefaults(Defaults::registeredDefaults());
    {
        KillProcessService service(services());
        EXPECT_EQ(service.sortBy(), KillProcessSortBy::cpu);
        EXPECT_FALSE(service.sortAscending());
        service.toggleSort(KillProcessSortBy::name);
        EXPECT_TRUE(service.sortAscending());
        service.toggleSort(KillProcessSortBy::name);
        EXPECT_FALSE(service.sortAscending());
        service.toggleSort(KillProcessSortBy::memory);
        EXPECT_FALSE(service.sortAscending());
    }
    KillProcessService again(services());
    EXPECT_EQ(again.sortBy(), KillProcessSortBy::memory);
    defaults.setValue(DefaultsKey::killProcessSortBy, QStringLiteral("bogus"));
    EXPECT_EQ(KillProcessService(services()).sortBy(), KillProcessSortBy::cpu);
}
