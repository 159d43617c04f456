#pragma once

#include "processes/KillProcessEntry.h"
#include "processes/ProcInfo.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QThreadPool>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {
class UserDefaults;
}

// The process killer's model: the running processes as rows (optionally folded under the
// application that owns them), their order and filter, and the operations that end them. Every
// signal goes through a pidfd opened before the start time is checked again, so a process number
// that was given to another process is never signalled. A process this user may not signal is
// ended through one administrator prompt per batch. Main thread; refresh() also from others.
class KillProcessService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(bool hasLoadedOnce READ hasLoadedOnce NOTIFY hasLoadedOnceChanged)
    Q_PROPERTY(bool groupRelated READ groupRelated NOTIFY groupRelatedChanged)
public:
    using SortBy = KillProcessSortBy;

    // A regular application: a process that owns a window on the desktop.
    struct App {
        QString name;
        // Its desktop entry, when one is known.
        QString desktopEntry;
    };

    // What the service uses of the system; tests give their own.
    struct Services {
        platform::UserDefaults* defaults = nullptr;
        ProcInfo proc;
        // The regular applications by process. Any thread.
        std::function<QHash<qint32, App>()> apps;
        // The window manager's process, when it can be found. Any thread.
        std::function<std::optional<qint32>()> windowManagerPid;
        // Asks the windows of a process to close, as their close button does; true when at least
        // one was asked. Any thread.
        std::function<bool(qint32 pid)> closeWindows;
        // Runs a command with administrator rights; true when it ran and exited with 0. Blocks.
        std::function<bool(const QStringList& argv, const QString& prompt)> runAsAdministrator;
        // Runs a tool to its end: its status (-1: did not start or end in time) and output. Blocks.
        std::function<std::pair<int, QString>(const QString& path, const QStringList& arguments)> runTool;
        // Opens a desktop entry; the result is ignored beyond the log.
        std::function<bool(const QString& desktopEntry)> launch;
        // The prompt of the administrator dialog for a process name.
        std::function<QString(const QString& name)> adminPrompt;
        // Seconds of a monotonic clock.
        std::function<double()> uptime;
        // Wall clock, microseconds since 1970.
        std::function<std::uint64_t()> now;
        // Told of every signal sent, after it was sent. Any thread.
        std::function<void(qint32 pid, int signal)> signalled;
    };

    static constexpr double cacheFreshSeconds = 3.0;
    static constexpr int refreshAfterKillMs = 500;
    static constexpr int restartTimeoutMs = 10000;

    explicit KillProcessService(Services services, QObject* parent = nullptr);
    ~KillProcessService() override;
    static KillProcessService& shared();
    static Services platformServices();

    const QList<KillProcessEntry>& entries() const { return m_entries; }
    QList<KillProcessEntry> filteredEntries() const;
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    SortBy sortBy() const { return m_sortBy; }
    bool sortAscending() const { return m_sortAscending; }
    bool groupRelated() const { return m_groupRelated; }
    bool isRefreshing() const { return m_isRefreshing; }
    bool hasLoadedOnce() const { return m_hasLoadedOnce; }

    void toggleSort(SortBy key);
    void setGroupRelated(bool on);
    void refresh(bool force, std::function<void()> completion = {});

    void kill(const KillProcessEntry& entry, bool force);
    void kill(qint32 pid, const QString& name, std::uint64_t startedAt, bool force, std::function<void()> completion = {});
    void killAll(const QString& name, bool force);
    void killTree(const KillProcessEntry& entry, bool force);
    bool canRestart(const KillProcessEntry& entry) const;
    void restart(const KillProcessEntry& entry);
    bool hasPendingRestart() const { return m_pendingRestartPID.has_value(); }

    // The start of a live process in microseconds since 1970, or none.
    std::optional<std::uint64_t> startTime(qint32 pid) const { return m_services.proc.startTime(pid); }
    // The whole protection rule for a live process as it is now: its names and path, kernel
    // threads and the window manager. A process that is gone counts as protected.
    bool isProtectedNow(qint32 pid) const;
    // One reading of the rows, sorted by CPU; none when /proc cannot be read. Any thread, one at
    // a time (refresh() runs it in the background).
    std::optional<QList<KillProcessEntry>> snapshot(bool grouped);

Q_SIGNALS:
    void entriesChanged();
    void queryChanged();
    void sortChanged();
    void groupRelatedChanged();
    void isRefreshingChanged();
    void hasLoadedOnceChanged();

private:
    struct KillTarget {
        qint32 pid = 0;
        std::uint64_t startedAt = 0;
    };

    bool identityMatches(const KillTarget& target) const;
    QSet<qint32> killBatch(const QList<KillTarget>& targets, bool force, const QString& promptName);
    void startBatch(QList<KillTarget> targets, bool force, QString promptName, std::function<void()> completion);
    void finishKill(const QSet<qint32>& removed, std::function<void()> completion);
    void cancelPendingRestart();
    void completeRestart(quint64 generation);

    Services m_services;
    QList<KillProcessEntry> m_entries;
    QString m_query;
    SortBy m_sortBy = SortBy::cpu;
    bool m_sortAscending = false;
    bool m_groupRelated = true;
    bool m_isRefreshing = false;
    bool m_hasLoadedOnce = false;

    std::mutex m_cacheLock;
    double m_lastRefresh = 0;
    bool m_refreshedOnce = false;

    // The CPU time of each process at the previous reading, keyed by pid and start, so a reused
    // number starts afresh.
    struct CpuSample {
        std::uint64_t startTicks = 0;
        std::uint64_t cpuTicks = 0;
        double uptime = 0;
    };
    std::mutex m_sampleLock;
    QHash<qint32, CpuSample> m_samples;

    std::optional<qint32> m_pendingRestartPID;
    std::optional<QString> m_pendingRestartURL;
    quint64 m_restartGeneration = 0;

    // The batches, readings and waits of this service; the destructor waits for them.
    QThreadPool m_pool;
};
