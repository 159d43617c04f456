#include "core/process/BoundedProcessChild.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

std::shared_ptr<BoundedProcessChild> BoundedProcessChild::adopt(pid_t pid) {
    const int pidfd = ::pidfd_open(pid, 0);
    const int wake = pidfd >= 0 ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (pidfd < 0 || wake < 0) {
        // Still unreaped, so the number is ours.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (pidfd >= 0)
            ::close(pidfd);
        return nullptr;
    }
    return std::shared_ptr<BoundedProcessChild>(new BoundedProcessChild(pid, pidfd, wake));
}

BoundedProcessChild::~BoundedProcessChild() {
    ::close(m_pidfd);
    ::close(m_wakeFd);
}

bool BoundedProcessChild::hasEnded() const {
    pollfd p{m_pidfd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

void BoundedProcessChild::signalGroup(int signal) {
    std::lock_guard lock(m_mutex);
    if (m_reaped)
        return;
    ::pidfd_send_signal(m_pidfd, signal, nullptr, 0);
    // The child leads the group and is not reaped yet, so the group id still names its group.
    ::kill(-m_pid, signal);
}

void BoundedProcessChild::cancel() {
    if (m_cancelled.exchange(true))
        return;
    signalGroup(SIGTERM);
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

std::optional<int> BoundedProcessChild::reap() {
    std::lock_guard lock(m_mutex);
    if (m_reaped)
        return std::nullopt;
    siginfo_t info{};
    int result;
    do {
        result = ::waitid(P_PIDFD, static_cast<id_t>(m_pidfd), &info, WEXITED | WNOHANG);
    } while (result != 0 && errno == EINTR);
    if (result != 0 || info.si_pid == 0)
        return std::nullopt;
    m_reaped = true;
    return info.si_status;
}

void BoundedProcessChild::abandon() {
    {
        std::lock_guard lock(m_mutex);
        if (m_reaped)
            return;
        m_reaped = true;
    }
    // Until it is collected the zombie keeps its number, so nothing else can be hit meanwhile.
    std::thread([pid = m_pid] { ::waitpid(pid, nullptr, 0); }).detach();
}
