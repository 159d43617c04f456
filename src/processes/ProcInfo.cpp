#include "processes/ProcInfo.h"

#include "monitor/ProcessStatReader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kernelThreadFlag = 0x00200000; // PF_KTHREAD

long ticksPerSecond() {
    static const long rate = [] {
        const long value = ::sysconf(_SC_CLK_TCK);
        return value > 0 ? value : 100;
    }();
    return rate;
}

std::uint64_t pageSize() {
    static const std::uint64_t size = [] {
        const long value = ::sysconf(_SC_PAGESIZE);
        return value > 0 ? std::uint64_t(value) : 4096u;
    }();
    return size;
}

// Reads a small file below the open /proc folder; the byte count, or -1.
ssize_t readAt(int folder, const char* path, char* buffer, std::size_t size) {
    const int fd = ::openat(folder, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t length = ::read(fd, buffer, size);
    ::close(fd);
    return length;
}

// Fills the parts of a process that live beside its stat file.
void readDetails(int folder, const char* pid, ProcInfo::Process& process) {
    char path[300];
    char buffer[4096];
    std::snprintf(path, sizeof path, "%s/cmdline", pid);
    const ssize_t length = readAt(folder, path, buffer, sizeof buffer);
    if (length > 0)
        process.argv0 = QString::fromUtf8(buffer, qsizetype(::strnlen(buffer, std::size_t(length))));
    std::snprintf(path, sizeof path, "%s/exe", pid);
    const ssize_t linkLength = ::readlinkat(folder, path, buffer, sizeof buffer - 1);
    if (linkLength > 0)
        process.exe = QString::fromUtf8(buffer, qsizetype(linkLength));
}

ProcInfo::Process fromEntry(const ProcessStatReader::Entry& entry) {
    ProcInfo::Process process;
    process.pid = entry.pid;
    process.ppid = entry.ppid;
    process.comm = QString::fromUtf8(entry.name);
    process.cpuTicks = entry.cpuTicks;
    process.residentBytes = entry.rssPages * pageSize();
    process.startTicks = entry.startTicks;
    process.isKernelThread = (entry.flags & kernelThreadFlag) != 0;
    process.isZombie = entry.state == 'Z';
    return process;
}

QString fileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

QString ProcInfo::Process::shortName() const {
    if (const QString name = fileName(argv0.trimmed()); !name.isEmpty())
        return name;
    if (exe) {
        // A replaced executable reads "/usr/bin/tool (deleted)".
        QString target = *exe;
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        if (const QString name = fileName(target); !name.isEmpty())
            return name;
    }
    return comm;
}

QString ProcInfo::Process::path() const { return exe.value_or(argv0); }

ProcInfo::ProcInfo() : ProcInfo(platform::SystemRoot::current()) {}

ProcInfo::ProcInfo(platform::SystemRoot root) : m_root(std::move(root)) {}

std::optional<QList<ProcInfo::Process>> ProcInfo::processes() const {
    const QByteArray procPath = QFile::encodeName(m_root.path(QStringLiteral("/proc")));
    DIR* proc = ::opendir(procPath.constData());
    if (!proc)
        return std::nullopt;
    const int folder = ::dirfd(proc);
    QList<Process> result;
    char buffer[1024];
    char path[300];
    while (const dirent* item = ::readdir(proc)) {
        if (item->d_name[0] < '1' || item->d_name[0] > '9')
            continue;
        std::snprintf(path, sizeof path, "%s/stat", item->d_name);
        const ssize_t length = readAt(folder, path, buffer, sizeof buffer);
        if (length <= 0)
            continue;
        const auto entry = ProcessStatReader::parse(buffer, std::size_t(length));
        if (!entry)
            continue;
        Process process = fromEntry(*entry);
        if (!process.isKernelThread) {
            readDetails(folder, item->d_name, process);
            const ssize_t again = readAt(folder, path, buffer, sizeof buffer);
            const auto reread = again > 0 ? ProcessStatReader::parse(buffer, std::size_t(again)) : std::nullopt;
            process.isConsistent = reread && reread->startTicks == process.startTicks && reread->ppid == process.ppid;
        }
        result.append(std::move(process));
    }
    ::closedir(proc);
    return result;
}

std::optional<ProcInfo::Process> ProcInfo::process(qint32 pid) const {
    const auto entry = ProcessStatReader::read(m_root, pid);
    if (!entry)
        return std::nullopt;
    Process process = fromEntry(*entry);
    if (!process.isKernelThread) {
        const QByteArray procPath = QFile::encodeName(m_root.path(QStringLiteral("/proc")));
        const int folder = ::open(procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            char name[16];
            std::snprintf(name, sizeof name, "%d", pid);
            readDetails(folder, name, process);
            ::close(folder);
        }
    }
    return process;
}

std::optional<std::uint64_t> ProcInfo::startTime(qint32 pid) const {
    if (pid < 1)
        return std::nullopt;
    const auto entry = ProcessStatReader::read(m_root, pid);
    return entry ? startTimeOfTicks(entry->startTicks) : std::nullopt;
}

std::optional<std::uint64_t> ProcInfo::startTimeOfTicks(std::uint64_t startTicks) const {
    const auto boot = bootTime();
    if (!boot)
        return std::nullopt;
    const std::uint64_t rate = std::uint64_t(ticksPerSecond());
    return *boot * 1000000u + startTicks / rate * 1000000u + startTicks % rate * 1000000u / rate;
}

double ProcInfo::ticksToSeconds(std::uint64_t ticks) { return double(ticks) / double(ticksPerSecond()); }

std::optional<std::uint64_t> ProcInfo::bootTime() const {
    Boot& boot = *m_boot;
    std::call_once(boot.once, [this, &boot] {
        const auto stat = m_root.read(QStringLiteral("/proc/stat"));
        if (!stat)
            return;
        for (const QByteArray& line : stat->split('\n'))
            if (line.startsWith("btime ")) {
                bool ok = false;
                const qulonglong value = line.mid(6).trimmed().toULongLong(&ok);
                if (ok)
                    boot.time = value;
                return;
            }
    });
    return boot.time;
}
