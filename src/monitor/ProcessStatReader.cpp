#include "monitor/ProcessStatReader.h"

#include <QtCore/QFile>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ProcessStatReader {

namespace {

// Reads <pid>/stat below the open /proc folder into `buffer`; the byte count, or -1.
ssize_t readStat(int procFolder, const char* pid, char* buffer, std::size_t size) {
    char path[32];
    std::snprintf(path, sizeof path, "%s/stat", pid);
    const int fd = ::openat(procFolder, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t length = ::read(fd, buffer, size);
    ::close(fd);
    return length;
}

bool number(const char*& at, const char* end, std::uint64_t& value) {
    while (at < end && *at == ' ')
        ++at;
    bool negative = false;
    if (at < end && *at == '-') {
        negative = true;
        ++at;
    }
    const char* start = at;
    value = 0;
    while (at < end && *at >= '0' && *at <= '9')
        value = value * 10 + std::uint64_t(*at++ - '0');
    if (negative)
        value = 0;
    return at > start;
}

} // namespace

std::optional<Entry> parse(const char* text, std::size_t length) {
    const char* end = text + length;
    const char* open = static_cast<const char*>(std::memchr(text, '(', length));
    const char* close = nullptr;
    for (const char* p = end; p > text; --p)
        if (p[-1] == ')') {
            close = p - 1;
            break;
        }
    if (!open || !close || close < open)
        return std::nullopt;
    Entry entry;
    std::uint64_t pid = 0;
    const char* at = text;
    if (!number(at, open, pid) || pid == 0 || pid > INT32_MAX)
        return std::nullopt;
    entry.pid = qint32(pid);
    const std::size_t nameLength = std::min<std::size_t>(close - open - 1, sizeof entry.name - 1);
    std::memcpy(entry.name, open + 1, nameLength);
    // After ") ": state (3), ppid (4), … flags (9), … utime (14), stime (15), … starttime (22), vsize (23), rss (24).
    at = close + 1;
    while (at < end && *at == ' ')
        ++at;
    if (at >= end)
        return std::nullopt;
    entry.state = *at++;
    std::uint64_t field = 0, utime = 0, stime = 0;
    for (int index = 4; index <= 24; ++index) {
        if (!number(at, end, field)) {
            // The size fields after the start time are welcome but not needed.
            if (index > 22)
                break;
            return std::nullopt;
        }
        if (index == 4)
            entry.ppid = qint32(field);
        else if (index == 9)
            entry.flags = field;
        else if (index == 24)
            entry.rssPages = field;
        else if (index == 14)
            utime = field;
        else if (index == 15)
            stime = field;
        else if (index == 22)
            entry.startTicks = field;
    }
    entry.cpuTicks = utime + stime;
    return entry;
}

bool forEach(const platform::SystemRoot& root, const std::function<void(const Entry&)>& visit) {
    const QByteArray procPath = QFile::encodeName(root.path(QStringLiteral("/proc")));
    DIR* proc = ::opendir(procPath.constData());
    if (!proc)
        return false;
    const int folder = ::dirfd(proc);
    char buffer[1024];
    while (const dirent* item = ::readdir(proc)) {
        if (item->d_name[0] < '1' || item->d_name[0] > '9')
            continue;
        const ssize_t length = readStat(folder, item->d_name, buffer, sizeof buffer);
        if (length <= 0)
            continue;
        if (const auto entry = parse(buffer, std::size_t(length)))
            visit(*entry);
    }
    ::closedir(proc);
    return true;
}

std::optional<Entry> read(const platform::SystemRoot& root, qint32 pid) {
    const QByteArray procPath = QFile::encodeName(root.path(QStringLiteral("/proc")));
    const int folder = ::open(procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return std::nullopt;
    char name[16];
    std::snprintf(name, sizeof name, "%d", pid);
    char buffer[1024];
    const ssize_t length = readStat(folder, name, buffer, sizeof buffer);
    ::close(folder);
    return length > 0 ? parse(buffer, std::size_t(length)) : std::nullopt;
}

std::uint64_t ticksToNanoseconds(std::uint64_t ticks) {
    static const long perSecond = ::sysconf(_SC_CLK_TCK);
    const std::uint64_t rate = perSecond > 0 ? std::uint64_t(perSecond) : 100;
    return ticks / rate * 1000000000ull + ticks % rate * 1000000000ull / rate;
}

} // namespace ProcessStatReader
