#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <optional>

// The per-process figures of /proc/<pid>/stat, read without an allocation per process: each file
// is opened relative to one open /proc folder into a buffer on the stack.
namespace ProcessStatReader {

struct Entry {
    qint32 pid = 0;
    qint32 ppid = 0;
    std::uint64_t startTicks = 0;   // since boot, in clock ticks
    std::uint64_t cpuTicks = 0;     // user + system time
    std::uint64_t flags = 0;        // the kernel's PF_* flags
    std::uint64_t rssPages = 0;     // resident set, in pages
    char state = 0;                 // R, S, D, Z ...
    char name[16] = {};             // comm, cut by the kernel at 15 bytes
};

// Calls `visit` for every process whose stat file reads and parses; false when /proc cannot be
// listed.
bool forEach(const platform::SystemRoot& root, const std::function<void(const Entry&)>& visit);
// One process, or none.
std::optional<Entry> read(const platform::SystemRoot& root, qint32 pid);
// The fields of a stat file's text; none when it does not parse.
std::optional<Entry> parse(const char* text, std::size_t length);

// Nanoseconds of `ticks` at the system's clock-tick rate.
std::uint64_t ticksToNanoseconds(std::uint64_t ticks);

} // namespace ProcessStatReader
