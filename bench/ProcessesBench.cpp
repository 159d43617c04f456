#include "processes/KillProcessService.h"
#include "processes/PortManagerService.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <benchmark/benchmark.h>
#include <csignal>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process killer's reading at 200, 1,000 and 3,000 sleeping children (goal: at most 50 ms at
// 1,000, and at most 0.5 % of one core at its 3 s cadence, reported as `core_share`), beside
// `ps -eo pid,ppid,pcpu,rss,comm` and `top -b -n1` in the same run. And the port manager's listing
// with 200 listening children beside `ss -ltnpH`: `listeners` children listen, `listed` of them are
// in the listing and `owned` carry their owner (goal: all equal, no slower than ss).

namespace {

class Children {
public:
    // `listen`: each child first listens on a loopback port the system picks.
    Children(int count, bool listen) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (listen) {
                    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                    sockaddr_in address{};
                    address.sin_family = AF_INET;
                    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
                        ::_exit(1);
                }
                ::pause();
                ::_exit(0);
            }
            if (pid < 0)
                break;
            m_pids.insert(pid);
        }
    }
    ~Children() {
        for (const pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (const pid_t pid : m_pids)
            ::waitpid(pid, nullptr, 0);
    }
    const QSet<qint32>& pids() const { return m_pids; }

private:
    QSet<qint32> m_pids;
};

// One set of children per size, kept for the whole run so the peers see the same machine.
Children& children(int count, bool listen) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Children>> sets;
    auto& set = sets[{count, listen}];
    if (!set)
        set = std::make_unique<Children>(count, listen);
    return *set;
}

void runTool(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess tool;
        tool.start(program, arguments);
        if (!tool.waitForFinished(30000)) {
            state.SkipWithError("the tool did not finish");
            return;
        }
        benchmark::DoNotOptimize(tool.readAllStandardOutput());
    }
}

void BM_ProcessSnapshot(benchmark::State& state) {
    children(int(state.range(0)), false);
    KillProcessService service(KillProcessService::Services{});
    qint64 rows = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const auto snapshot = service.snapshot(true);
        rows = snapshot ? snapshot->size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    const double perReading = double(clock.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["core_share_percent"] = perReading / KillProcessService::cacheFreshSeconds * 100.0;
}
BENCHMARK(BM_ProcessSnapshot)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_PsPeer(benchmark::State& state) {
    children(int(state.range(0)), false);
    runTool(state, QStringLiteral("/bin/ps"), {QStringLiteral("-eo"), QStringLiteral("pid,ppid,pcpu,rss,comm")});
}
BENCHMARK(BM_PsPeer)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_TopPeer(benchmark::State& state) {
    children(int(state.range(0)), false);
    runTool(state, QStringLiteral("top"), {QStringLiteral("-b"), QStringLiteral("-n1")});
}
BENCHMARK(BM_TopPeer)->Arg(200)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_PortListing(benchmark::State& state) {
    const Children& listeners = children(int(state.range(0)), true);
    PortManagerService service(PortManagerService::platformServices());
    qint64 listed = 0, owned = 0;
    for (auto _ : state) {
        const auto entries = service.listing();
        listed = owned = 0;
        if (entries)
            for (const PortManagerEntry& entry : *entries)
                if (entry.address.startsWith(QLatin1String("127.0.0.1:")) && listeners.pids().contains(entry.pid)) {
                    ++listed;
                    owned += entry.startedAt ? 1 : 0;
                }
    }
    state.counters["listeners"] = double(listeners.pids().size());
    state.counters["listed"] = double(listed);
    state.counters["owned"] = double(owned);
}
BENCHMARK(BM_PortListing)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SsPeer(benchmark::State& state) {
    children(int(state.range(0)), true);
    runTool(state, QStringLiteral("/usr/bin/ss"), {QStringLiteral("-ltnpH")});
}
BENCHMARK(BM_SsPeer)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
