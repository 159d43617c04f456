#include "monitor/ProcessUsageReaders.h"
#include "platform/net/SocketOwners.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStandardPaths>
#include <benchmark/benchmark.h>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The CPU ranking's reading over 2,000 idle processes that the benchmark spawns: microseconds per
// process and the share of one core it takes at a 2 s refresh (goal: at most 0.5 %), beside
// procps top at the same interval (its own CPU time over two refreshes, as the peer's share). And
// the per-process network reading's socket-to-process map: the cost per open descriptor.

namespace {

constexpr int idleProcesses = 2000;
constexpr double refreshSeconds = 2;

class IdleChildren {
public:
    explicit IdleChildren(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::pause();
                ::_exit(0);
            }
            if (pid < 0)
                break;
            m_pids.push_back(pid);
        }
    }
    ~IdleChildren() {
        for (const pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (const pid_t pid : m_pids)
            ::waitpid(pid, nullptr, 0);
    }
    int count() const { return int(m_pids.size()); }

private:
    std::vector<pid_t> m_pids;
};

double childrenCPUSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// top's CPU time for two refreshes at the interval, per refresh; none without top.
std::optional<double> topSecondsPerRefresh() {
    const QString top = QStandardPaths::findExecutable(QStringLiteral("top"));
    if (top.isEmpty())
        return std::nullopt;
    const double before = childrenCPUSeconds();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execl(top.toLocal8Bit().constData(), "top", "-b", "-d", "2", "-n", "3", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return (childrenCPUSeconds() - before) / 3;
}

void BM_CPURankingReading(benchmark::State& state) {
    IdleChildren children(idleProcesses);
    const platform::SystemRoot root;
    qsizetype processes = 0;
    for (auto _ : state) {
        const auto times = ProcessUsageReaders::cpuTimes(root);
        processes = times.size();
        benchmark::DoNotOptimize(times);
    }
    state.counters["processes"] = double(processes);
    // Seconds per process, printed with an SI prefix (1.5u: 1.5 µs).
    state.counters["s_per_pid"] = benchmark::Counter(double(processes) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One reading per refresh: its seconds over the refresh, as a share of one core.
    state.counters["pct_core_at_2s"] = benchmark::Counter(double(state.iterations()) * refreshSeconds / 100,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (const auto top = topSecondsPerRefresh())
        state.counters["top_pct_core_at_2s"] = *top / refreshSeconds * 100;
}
BENCHMARK(BM_CPURankingReading)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_SocketOwnersPerDescriptor(benchmark::State& state) {
    // Descriptors of this process to walk: socket pairs, so the map has sockets to find.
    std::vector<int> fds;
    for (int i = 0; i < 500; ++i) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0)
            fds.insert(fds.end(), {pair[0], pair[1]});
    }
    const platform::SystemRoot root;
    qsizetype sockets = 0;
    for (auto _ : state) {
        const auto owners = platform::SocketOwners::byInode(root);
        sockets = owners.size();
        benchmark::DoNotOptimize(owners);
    }
    for (const int fd : fds)
        ::close(fd);
    state.counters["sockets_found"] = double(sockets);
    // Seconds per socket descriptor, with an SI prefix; the walk also opens every other
    // descriptor of the user's processes, so this is an upper bound.
    state.counters["s_per_socket_fd"] = benchmark::Counter(double(sockets) * double(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SocketOwnersPerDescriptor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
