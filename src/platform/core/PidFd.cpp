#include "platform/core/PidFd.h"

#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace platform {

PidFd PidFd::open(qint32 pid) {
    PidFd handle;
    handle.m_pid = pid;
    if (pid < 1) {
        handle.m_error = ESRCH;
        return handle;
    }
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0)
        handle.m_error = errno;
    else
        handle.m_fd = int(fd);
    return handle;
}

PidFd::~PidFd() {
    if (m_fd >= 0)
        ::close(m_fd);
}

PidFd::PidFd(PidFd&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error), m_pid(other.m_pid) {}

PidFd& PidFd::operator=(PidFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_pid = other.m_pid;
    }
    return *this;
}

int PidFd::sendSignal(int signal) const {
    if (m_fd < 0)
        return m_error ? m_error : EBADF;
    if (::syscall(SYS_pidfd_send_signal, m_fd, signal, nullptr, 0) == 0)
        return 0;
    return errno;
}

bool PidFd::waitForExit(int timeoutMs) const {
    if (m_fd < 0)
        return true;
    pollfd item{m_fd, POLLIN, 0};
    int result;
    do
        result = ::poll(&item, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

} // namespace platform
