#include "FakeSystemTree.h"
#include "core/localization/L10n.h"
#include "platform/settings/SimUserDefaults.h"
#include "processes/KillProcessService.h"
#include "processes/KillProcessViewModel.h"
#include "processes/PortManagerService.h"
#include "processes/PortManagerViewModel.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <netinet/in.h>

namespace {

using Action = KillProcessViewModel::PendingAction;
using Kind = KillProcessViewModel::ActionKind;

KillProcessEntry entry(const QString& name, const QString& path) {
    KillProcessEntry e;
    e.pid = 42;
    e.name = name;
    e.path = path;
    e.startedAt = 1;
    return e;
}

} // namespace

TEST(KillProcessViewModelTest, ConfirmationsByAction) {
    const KillProcessEntry e = entry(QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor"));
    struct Case {
        Action action;
        const char* title;
        const char* text;
        const char* button;
    };
    const Case cases[] = {
        {{Kind::kill, e, e.name, false}, "Kill Editor?", "/usr/bin/editor", "Kill"},
        {{Kind::kill, e, e.name, true}, "Force Kill Editor?", "/usr/bin/editor", "Force Kill"},
        {{Kind::killAll, e, e.name, false}, "Kill all “Editor” processes?", "", "Kill"},
        {{Kind::killTree, e, e.name, false}, "Kill Editor and all its child processes?", "/usr/bin/editor", "Kill Process Tree"},
    };
    for (const Case& c : cases) {
        const auto confirmation = KillProcessViewModel::confirmation(c.action);
        EXPECT_EQ(confirmation.title, QString::fromUtf8(c.title));
        EXPECT_EQ(confirmation.text, QString::fromUtf8(c.text));
        EXPECT_EQ(confirmation.actionTitle, QString::fromUtf8(c.button));
    }
}

TEST(KillProcessViewModelTest, RowsActionsAndTheRefreshTimer) {
    testsupport::FakeSystemTree tree;
    tree.write(QStringLiteral("/proc/stat"), "btime 1700000000\n");
    const auto process = [&](qint32 pid, const QByteArray& name, std::uint64_t rssPages) {
        tree.write(QStringLiteral("/proc/%1/stat").arg(pid),
                   QByteArray::number(pid) + " (" + name + ") S 1 1 1 0 -1 4194560 0 0 0 0 0 0 0 0 20 0 1 0 100 1000 " +
                       QByteArray::number(rssPages) + "\n");
        tree.write(QStringLiteral("/proc/%1/cmdline").arg(pid), "/usr/bin/" + name);
    };
    process(1, "init", 1);
    process(700, "worker", 0);
    platform::SimUserDefaults defaults;
    KillProcessService::Services services;
    services.defaults = &defaults;
    services.proc = ProcInfo(tree.systemRoot());
    int reads = 0;
    services.apps = [&] {
        ++reads;
        return QHash<qint32, KillProcessService::App>{};
    };
    KillProcessService service(services);
    QList<platform::DialogService::Confirmation> asked;
    bool answer = false;
    QStringList copied;
    KillProcessViewModel model(
        service, defaults,
        [&](const platform::DialogService::Confirmation& c) {
            asked.append(c);
            return answer;
        },
        [&](const QString& text) { copied.append(text); });

    EXPECT_EQ(model.contentState(), QStringLiteral("loading"));
    model.setShown(true);
    EXPECT_TRUE(model.timerRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.contentState() == QStringLiteral("list"); }, 10000));
    EXPECT_EQ(model.countText(), QStringLiteral("Processes: 2"));
    const QVariantList rows = model.rows();
    QVariantMap worker;
    for (const QVariant& row : rows)
        if (row.toMap().value(QStringLiteral("pid")).toInt() == 700)
            worker = row.toMap();
    EXPECT_EQ(worker.value(QStringLiteral("memory")).toString(), QStringLiteral("0 B"));
    EXPECT_EQ(worker.value(QStringLiteral("groupLabel")).toString(), QString());
    EXPECT_FALSE(worker.value(QStringLiteral("isProtected")).toBool());
    EXPECT_EQ(worker.value(QStringLiteral("killAllTitle")).toString(), QStringLiteral("Kill All “worker”"));

    model.setQuery(QStringLiteral("  nothing "));
    EXPECT_EQ(model.contentState(), QStringLiteral("empty"));
    EXPECT_EQ(model.countText(), QStringLiteral("Processes: 0"));
    model.setQuery(QString());

    // Protected rows ask nothing; a cancelled confirmation ends nothing and clears the request.
    model.requestKill(1, false);
    EXPECT_TRUE(asked.isEmpty());
    model.requestKillTree(700);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].actionTitle, QStringLiteral("Kill Process Tree"));
    EXPECT_FALSE(model.pendingAction());

    model.copyPID(700);
    model.copyPath(700);
    EXPECT_EQ(copied, (QStringList{QStringLiteral("700"), QStringLiteral("/usr/bin/worker")}));

    // An inactive window stops the timer; active again, one reading is asked for and a new timer runs.
    model.setWindowActive(false);
    EXPECT_FALSE(model.timerRunning());
    model.setWindowActive(true);
    EXPECT_TRUE(model.timerRunning());
    model.setShown(false);
    EXPECT_FALSE(model.timerRunning());
}

namespace {

PortManagerSupport::Listener listenerAt(std::array<std::uint8_t, 16> address, int family, std::uint16_t port, std::uint64_t inode) {
    return {family, address, port, 0, inode};
}

} // namespace

TEST(PortManagerViewModelTest, ContentStatesRowsAndThePanelConfirmation) {
    std::optional<QList<PortManagerSupport::Listener>> listeners;
    bool installed = true;
    PortManagerService::Services services;
    services.listeners = [&] { return listeners; };
    services.owners = [] { return QHash<std::uint64_t, qint32>{{1, ::getpid()}, {2, 1}}; };
    services.killerInstalled = [&] { return installed; };
    PortManagerService service(services);
    QList<platform::DialogService::Confirmation> asked;
    PortManagerViewModel model(service, [&](const auto& c) {
        asked.append(c);
        return false;
    }, {});
    const auto refresh = [&] {
        model.refresh();
        return QTest::qWaitFor([&] { return !service.isRefreshing(); }, 10000);
    };

    EXPECT_EQ(model.contentState(), QStringLiteral("loading"));
    ASSERT_TRUE(refresh()); // the tables cannot be read
    EXPECT_EQ(model.contentState(), QStringLiteral("failed"));
    EXPECT_TRUE(model.refreshFailed());
    listeners = QList<PortManagerSupport::Listener>{};
    ASSERT_TRUE(refresh());
    EXPECT_EQ(model.contentState(), QStringLiteral("empty"));

    listeners = QList<PortManagerSupport::Listener>{listenerAt({}, AF_INET, 8080, 1), listenerAt({127, 0, 0, 1}, AF_INET, 631, 2),
                                                     listenerAt({127, 0, 0, 1}, AF_INET, 65535, 3)};
    ASSERT_TRUE(refresh());
    EXPECT_EQ(model.contentState(), QStringLiteral("list"));
    EXPECT_EQ(model.countText(), QStringLiteral("3 open"));
    EXPECT_TRUE(model.showsUnownedNote());
    QHash<QString, QVariantMap> rows;
    for (const QVariant& row : model.rows())
        rows.insert(row.toMap().value(QStringLiteral("port")).toString(), row.toMap());
    EXPECT_TRUE(rows[QStringLiteral("8080")].value(QStringLiteral("allInterfaces")).toBool());
    EXPECT_FALSE(rows[QStringLiteral("631")].value(QStringLiteral("allInterfaces")).toBool());
    EXPECT_EQ(rows[QStringLiteral("65535")].value(QStringLiteral("pidLine")).toString(), QStringLiteral("Owner not visible  •  127.0.0.1:65535"));
    EXPECT_FALSE(rows[QStringLiteral("65535")].value(QStringLiteral("actionsEnabled")).toBool()); // no owner
    EXPECT_FALSE(rows[QStringLiteral("631")].value(QStringLiteral("actionsEnabled")).toBool()); // PID 1
    EXPECT_FALSE(rows[QStringLiteral("8080")].value(QStringLiteral("actionsEnabled")).toBool()); // this process
    EXPECT_TRUE(rows[QStringLiteral("8080")].value(QStringLiteral("showsActions")).toBool());

    // A failed reading after a good one keeps the rows under the failure.
    listeners.reset();
    ASSERT_TRUE(refresh());
    EXPECT_EQ(model.contentState(), QStringLiteral("list"));
    EXPECT_TRUE(model.refreshFailed());
    model.setQuery(QStringLiteral(" 127.0.0.1:631 "));
    EXPECT_EQ(model.countText(), QStringLiteral("1 open"));

    installed = false;
    EXPECT_FALSE(model.rows().first().toMap().value(QStringLiteral("showsActions")).toBool());

    PortManagerEntry owned;
    owned.port = 8080;
    owned.pid = 4321;
    owned.processName = QStringLiteral("server");
    owned.address = QStringLiteral("*:8080");
    const auto confirmation = PortManagerViewModel::confirmation(owned, true);
    EXPECT_EQ(confirmation.title, QStringLiteral("Terminate server?"));
    EXPECT_EQ(confirmation.text, QStringLiteral("This closes port 8080 by terminating PID 4321."));
    EXPECT_EQ(confirmation.actionTitle, QStringLiteral("Force Kill"));
}
