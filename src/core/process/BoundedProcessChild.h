#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

// One child of the bounded runner, reached through a pidfd so that no signal can ever reach a
// process that merely reuses its number. The child leads a process group of its own; signals go
// to the whole group (its grandchildren too) as long as the child has not been reaped, because
// until then the group's number cannot be taken by anyone else.
class BoundedProcessChild {
public:
    // Takes charge of a freshly started child; none when the kernel gives no pidfd for it (the
    // child is then killed and reaped here, so nothing is left behind).
    static std::shared_ptr<BoundedProcessChild> adopt(pid_t pid);
    ~BoundedProcessChild();
    BoundedProcessChild(const BoundedProcessChild&) = delete;
    BoundedProcessChild& operator=(const BoundedProcessChild&) = delete;

    pid_t pid() const { return m_pid; }
    // Readable once the child has ended.
    int exitFd() const { return m_pidfd; }
    // Readable once a cancellation has been asked for.
    int wakeFd() const { return m_wakeFd; }

    bool hasEnded() const;
    // Sends `signal` to the child and to its process group; nothing once it has been reaped.
    void signalGroup(int signal);
    // A cancellation: SIGTERM to the group, the first time only, and a wake-up of the runner.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }

    // Collects the ended child's status (the exit code, or the number of the signal that ended
    // it); none while it still runs. Afterwards no signal is sent any more.
    std::optional<int> reap();
    // Leaves a child that does not end even on SIGKILL to a thread that waits for it.
    void abandon();

private:
    BoundedProcessChild(pid_t pid, int pidfd, int wakeFd) : m_pid(pid), m_pidfd(pidfd), m_wakeFd(wakeFd) {}

    const pid_t m_pid;
    const int m_pidfd;
    const int m_wakeFd;
    std::mutex m_mutex; // orders signals against reaping
    bool m_reaped = false;
    std::atomic<bool> m_cancelled{false};
};
