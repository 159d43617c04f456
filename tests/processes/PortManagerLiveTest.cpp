#include "ProcessTestSupport.h"
#include "processes/KillProcessService.h"
#include "processes/PortManagerService.h"
#include "processes/PortManagerViewModel.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A child that listens on `host` at a port the system picks (or `port`), and prints the port.
QProcess* listener(QObject* owner, const QString& host, int port = 0) {
    auto* process = new QProcess(owner);
    const QString family = host.contains(QLatin1Char(':')) ? QStringLiteral("AF_INET6") : QStringLiteral("AF_INET");
    process->start(QStringLiteral("python3"),
                   {QStringLiteral("-c"),
                    QStringLiteral("import socket, sys, time\n"
                                   "s = socket.socket(socket.%1)\n"
                                   "s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                                   "s.bind(('%2', %3))\n"
                                   "s.listen()\n"
                                   "print(s.getsockname()[1], flush=True)\n"
                                   "sys.stdin.read()\n")
                        .arg(family, host)
                        .arg(port)});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

int portOf(QProcess* process) {
    EXPECT_TRUE(process->waitForReadyRead(10000));
    return process->readLine().trimmed().toInt();
}

// The pid `ss` names for a listening port, 0 when none.
qint32 ssOwner(const QString& ss, const QString& local) {
    for (const QString& line : ss.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 4 && fields.at(3) == local) {
            const auto match = QRegularExpression(QStringLiteral("pid=(\\d+)")).match(line);
            return match.hasMatch() ? match.captured(1).toInt() : 0;
        }
    }
    return 0;
}

const PortManagerEntry* byAddress(const QList<PortManagerEntry>& entries, const QString& address) {
    for (const auto& entry : entries)
        if (entry.address == address)
            return &entry;
    return nullptr;
}

} // namespace

// Listener children on the loopbacks and on every interface, read the way `ss -ltnp` reads them;
// one is replaced while the sockets are read and loses its start time; one is ended through the
// process killer.
TEST(PortManagerLiveTest, ListenersWithTheirOwners) {
    QObject owner;
    QProcess* loop4 = listener(&owner, QStringLiteral("127.0.0.1"));
    QProcess* loop6 = listener(&owner, QStringLiteral("::1"));
    QProcess* any = listener(&owner, QStringLiteral("0.0.0.0"));
    QProcess* replaced = listener(&owner, QStringLiteral("127.0.0.1"));
    const int p4 = portOf(loop4), p6 = portOf(loop6), pAny = portOf(any), pReplaced = portOf(replaced);
    QProcess* replacement = nullptr;

    KillProcessService killer(KillProcessService::Services{});
    PortManagerService::Services services;
    services.listeners = [&]() -> std::optional<QList<PortManagerSupport::Listener>> {
        // Between the start-time snapshot and the socket reading, one owner goes and another
        // process takes its port.
        if (!replacement) {
            QMetaObject::invokeMethod(&owner, [&] {
                replaced->closeWriteChannel();
                (replaced->state() == QProcess::NotRunning || replaced->waitForFinished(10000));
                replacement = listener(&owner, QStringLiteral("127.0.0.1"), pReplaced);
                portOf(replacement);
            }, Qt::BlockingQueuedConnection);
        }
        return PortManagerService::kernelListeners(platform::SystemRoot());
    };
    services.owners = PortManagerService::platformServices().owners;
    services.killerInstalled = [] { return true; };
    services.killer = [&] { return &killer; };
    PortManagerService service(services);
    service.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.hasLoadedOnce(); }, 10000));
    EXPECT_FALSE(service.refreshFailed());

    QProcess ss;
    ss.start(QStringLiteral("/usr/bin/ss"), {QStringLiteral("-ltnpH")});
    ASSERT_TRUE(ss.waitForFinished(10000));
    const QString ssOutput = QString::fromUtf8(ss.readAllStandardOutput());

    struct Case {
        QString address;
        QString ssLocal;
        QProcess* process;
    };
    for (const Case& c : {Case{QStringLiteral("127.0.0.1:%1").arg(p4), QStringLiteral("127.0.0.1:%1").arg(p4), loop4},
                          Case{QStringLiteral("[::1]:%1").arg(p6), QStringLiteral("[::1]:%1").arg(p6), loop6},
                          Case{QStringLiteral("*:%1").arg(pAny), QStringLiteral("0.0.0.0:%1").arg(pAny), any}}) {
        const PortManagerEntry* entry = byAddress(service.entries(), c.address);
        ASSERT_TRUE(entry) << c.address.toStdString();
        EXPECT_EQ(entry->pid, qint32(c.process->processId()));
        EXPECT_EQ(entry->pid, ssOwner(ssOutput, c.ssLocal)) << c.ssLocal.toStdString();
        EXPECT_EQ(entry->processName, QStringLiteral("python3"));
        EXPECT_EQ(entry->startedAt, killer.startTime(entry->pid));
    }
    EXPECT_TRUE(PortManagerSupport::listensOnAllInterfaces(byAddress(service.entries(), QStringLiteral("*:%1").arg(pAny))->address));

    // The replaced owner: listed with its new process, without a start time and so without an
    // enabled button.
    PortManagerViewModel model(service, {}, {});
    const PortManagerEntry* moved = byAddress(service.entries(), QStringLiteral("127.0.0.1:%1").arg(pReplaced));
    ASSERT_TRUE(moved);
    ASSERT_TRUE(replacement);
    EXPECT_EQ(moved->pid, qint32(replacement->processId()));
    EXPECT_FALSE(moved->startedAt);
    EXPECT_FALSE(model.canTerminate(*moved));
    service.terminate(*moved, false);

    // Ending the all-interfaces owner through the killer; the list follows.
    const PortManagerEntry target = *byAddress(service.entries(), QStringLiteral("*:%1").arg(pAny));
    EXPECT_TRUE(model.canTerminate(target));
    service.terminate(target, false);
    EXPECT_TRUE((any->state() == QProcess::NotRunning || any->waitForFinished(10000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !byAddress(service.entries(), target.address) && !service.isRefreshing(); }, 10000));
    EXPECT_TRUE(byAddress(service.entries(), QStringLiteral("127.0.0.1:%1").arg(pReplaced)));
    EXPECT_FALSE(processtest::hasEnded(qint32(replacement->processId())));

    for (QProcess* process : {loop4, loop6, replacement})
        process->closeWriteChannel();
}
