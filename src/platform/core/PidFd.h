#pragma once

#include <QtCore/QtGlobal>

namespace platform {

// A handle on one process that stays with that process: once it is open, a signal sent through it
// can never reach a later process that was given the same number. Move-only; closes on destruction.
class PidFd {
public:
    PidFd() = default;
    // Opens the handle; on failure isValid() is false and error() holds errno (ESRCH: no such process).
    static PidFd open(qint32 pid);
    ~PidFd();
    PidFd(PidFd&& other) noexcept;
    PidFd& operator=(PidFd&& other) noexcept;
    PidFd(const PidFd&) = delete;
    PidFd& operator=(const PidFd&) = delete;

    bool isValid() const { return m_fd >= 0; }
    int error() const { return m_error; }
    qint32 pid() const { return m_pid; }
    int fd() const { return m_fd; }

    // 0 when the signal was sent, else errno (ESRCH: the process has ended, EPERM: not allowed).
    int sendSignal(int signal) const;
    // Whether the process has ended within `timeoutMs` (0: just look).
    bool waitForExit(int timeoutMs) const;

private:
    int m_fd = -1;
    int m_error = 0;
    qint32 m_pid = 0;
};

} // namespace platform
