#include "core/process/BoundedProcessRunner.h"

#include "core/process/BoundedProcessCancellation.h"
#include "core/process/BoundedProcessChild.h"
#include "core/process/PosixSpawn.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <unistd.h>

// The token's state belongs to the runner alone.
class BoundedProcessRunnerAccess {
public:
    static std::mutex& mutex(BoundedProcessCancellation& token) { return token.m_mutex; }
    static bool refuses(const BoundedProcessCancellation& token) { return token.m_cancelled || token.m_process; }
    static void hold(BoundedProcessCancellation& token, std::shared_ptr<BoundedProcessChild> child) {
        token.m_process = std::move(child);
    }
    static void release(BoundedProcessCancellation& token, const std::shared_ptr<BoundedProcessChild>& child) {
        std::lock_guard lock(token.m_mutex);
        if (token.m_process == child)
            token.m_process.reset();
    }
};

namespace BoundedProcessRunner {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr Seconds terminateGrace{0.5};
constexpr Seconds killGrace{0.5};
constexpr Seconds drainWait{0.2};
// Far beyond any run, small enough for the clock's arithmetic.
constexpr double longestTimeout = 1e9;

// Starts the child with `writeEnd` as its standard output and error, leading a process group of
// its own (which takes its grandchildren along); its pid, or -1.
pid_t start(const QString& path, const QStringList& arguments, int writeEnd) {
    PosixSpawn spawn(POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(spawn.attributes(), 0);
    posix_spawn_file_actions_adddup2(spawn.actions(), writeEnd, 1);
    posix_spawn_file_actions_adddup2(spawn.actions(), writeEnd, 2);
    pid_t pid = -1;
    return spawn.start(path, arguments, &pid) == 0 ? pid : -1;
}

// Waits for the pipe, the child's end and a cancellation, keeping at most `limit` bytes.
class Watch {
public:
    Watch(int readEnd, const BoundedProcessChild& child, qint64 limit) : m_readEnd(readEnd), m_child(child), m_limit(limit) {}

    bool ended() const { return m_ended; }
    bool drained() const { return m_drained; }
    bool cancelled() const { return m_cancelled; }
    QByteArray output() const { return m_output; }

    // Handles events until `done` holds or `until` has passed.
    void waitUntil(Clock::time_point until, const std::function<bool()>& done) {
        while (!done()) {
            std::array<pollfd, 3> fds{};
            nfds_t count = 0;
            const auto add = [&](int fd) { fds[count++] = pollfd{fd, POLLIN, 0}; };
            if (!m_drained)
                add(m_readEnd);
            if (!m_ended)
                add(m_child.exitFd());
            if (!m_cancelled)
                add(m_child.wakeFd());
            const auto left = until - Clock::now();
            const auto wait = std::max(left, Clock::duration::zero());
            const auto secs = std::chrono::duration_cast<std::chrono::seconds>(wait);
            const timespec spec{static_cast<time_t>(secs.count()),
                                static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wait - secs).count())};
            const int ready = count == 0 ? 0 : ::ppoll(fds.data(), count, &spec, nullptr);
            if (ready < 0 && errno != EINTR)
                return;
            for (nfds_t i = 0; ready > 0 && i < count; ++i) {
                if (fds[i].revents == 0)
                    continue;
                if (fds[i].fd == m_readEnd)
                    readAvailable();
                else if (fds[i].fd == m_child.exitFd())
                    m_ended = true;
                else
                    m_cancelled = true;
            }
            if (count == 0 || (ready == 0 && left <= Clock::duration::zero()))
                return;
        }
    }

private:
    void readAvailable() {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(m_readEnd, buffer, sizeof buffer);
            if (got > 0) {
                const qint64 room = m_limit - m_output.size();
                if (room > 0)
                    m_output.append(buffer, static_cast<qsizetype>(std::min<qint64>(room, got)));
                continue;
            }
            if (got == 0)
                m_drained = true; // every writer has closed its end
            else if (errno == EINTR)
                continue;
            return;
        }
    }

    const int m_readEnd;
    const BoundedProcessChild& m_child;
    const qint64 m_limit;
    QByteArray m_output;
    bool m_ended = false;
    bool m_drained = false;
    bool m_cancelled = false;
};

Result failed() { return Result{-1, {}, false}; }

} // namespace

Result run(const QString& path, const QStringList& arguments, double timeout, qint64 maxOutputBytes,
           BoundedProcessCancellation* cancellation) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return failed();
    const int readEnd = pipeEnds[0];
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);

    std::shared_ptr<BoundedProcessChild> child;
    const auto startChild = [&] {
        const pid_t pid = start(path, arguments, pipeEnds[1]);
        if (pid > 0)
            child = BoundedProcessChild::adopt(pid);
    };
    if (cancellation) {
        // Held across the start: a concurrent cancel either comes first or finds the child.
        std::lock_guard lock(BoundedProcessRunnerAccess::mutex(*cancellation));
        if (!BoundedProcessRunnerAccess::refuses(*cancellation)) {
            startChild();
            if (child)
                BoundedProcessRunnerAccess::hold(*cancellation, child);
        }
    } else {
        startChild();
    }
    ::close(pipeEnds[1]);
    if (!child) {
        ::close(readEnd);
        return failed();
    }

    const double limit = std::isnan(timeout) ? 0.0 : std::clamp(timeout, 0.0, longestTimeout);
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(limit));
    Watch watch(readEnd, *child, std::max<qint64>(maxOutputBytes, 0));
    const auto ended = [&] { return watch.ended(); };
    const auto after = [](Seconds wait) { return Clock::now() + std::chrono::duration_cast<Clock::duration>(wait); };

    watch.waitUntil(deadline, [&] { return watch.ended() || watch.cancelled(); });
    bool timedOut = false;
    if (!watch.ended()) {
        if (!watch.cancelled()) {
            timedOut = true;
            child->signalGroup(SIGTERM);
        }
        // A cancellation has sent its SIGTERM already.
        watch.waitUntil(after(terminateGrace), ended);
        if (!watch.ended()) {
            child->signalGroup(SIGKILL);
            watch.waitUntil(after(killGrace), ended);
        }
    }
    // Grandchildren must not outlive a run that was cut short.
    if (timedOut || watch.cancelled() || child->isCancelled())
        child->signalGroup(SIGKILL);
    watch.waitUntil(after(drainWait), [&] { return watch.drained(); });
    ::close(readEnd);

    const std::optional<int> status = child->reap();
    if (!status)
        child->abandon();
    if (cancellation)
        BoundedProcessRunnerAccess::release(*cancellation, child);
    return Result{timedOut || !status ? -1 : *status, watch.output(), timedOut};
}

} // namespace BoundedProcessRunner
