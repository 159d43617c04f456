#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

// The running processes as /proc shows them, read below an injectable root so tests use a fake
// tree. Not `ps`: on Linux `ps` cuts names at 15 bytes and prints CPU as an average over the whole
// life of a process. Any thread.
class ProcInfo {
public:
    struct Process {
        qint32 pid = 0;
        qint32 ppid = 0;
        // The kernel's short name (at most 15 bytes; may hold blanks and parentheses).
        QString comm;
        // The first argument as the process gave it; empty for kernel threads and unreadable ones.
        QString argv0;
        // Where the exe link points; none when it cannot be read (other users' processes without
        // root, kernel threads, zombies).
        std::optional<QString> exe;
        std::uint64_t cpuTicks = 0;
        std::uint64_t residentBytes = 0;
        std::uint64_t startTicks = 0;
        bool isKernelThread = false;
        bool isZombie = false;
        // The stat file read again after the other files still names the same process, so every
        // field belongs to it.
        bool isConsistent = true;

        // What the process is called when nothing better is known: argv[0]'s file name, else the
        // executable's, else the kernel's short name.
        QString shortName() const;
        // The executable, else argv[0].
        QString path() const;
    };

    // Over the process-wide root.
    ProcInfo();
    explicit ProcInfo(platform::SystemRoot root);

    const platform::SystemRoot& root() const { return m_root; }

    // Every process that could be read; none when /proc cannot be listed.
    std::optional<QList<Process>> processes() const;
    std::optional<Process> process(qint32 pid) const;
    // A live process's start in microseconds since 1970, or none.
    std::optional<std::uint64_t> startTime(qint32 pid) const;
    // The start, in microseconds since 1970, of a process that started `startTicks` after boot.
    std::optional<std::uint64_t> startTimeOfTicks(std::uint64_t startTicks) const;
    // Seconds of CPU time in `ticks`.
    static double ticksToSeconds(std::uint64_t ticks);

private:
    std::optional<std::uint64_t> bootTime() const;

    // The boot time is read once: the kernel derives it from the wall clock on every read, so two
    // reads can differ by a second and would break the start-time identity. Copies share it.
    struct Boot {
        std::once_flag once;
        std::optional<std::uint64_t> time;
    };

    platform::SystemRoot m_root;
    std::shared_ptr<Boot> m_boot = std::make_shared<Boot>();
};
