#include "processes/KillProcessService.h"

#include "core/admin/AdminShell.h"
#include "core/apps/InstalledApps.h"
#include "core/apps/ResponsibleProcess.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "core/process/Shell.h"
#include "core/settings/Defaults.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/core/PidFd.h"
#include "platform/desktop/DesktopLauncher.h"
#include "platform/desktop/RunningApps.h"
#include "platform/settings/UserDefaults.h"
#include "platform/windows/WindowSystem.h"
#include "processes/KillProcessSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

Q_LOGGING_CATEGORY(lcKillProcess, "quorvelle.killprocess")

namespace {

double monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

KillProcessService::KillProcessService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    if (!m_services.uptime)
        m_services.uptime = monotonicSeconds;
    if (!m_services.now)
        m_services.now = [] { return std::uint64_t(QDateTime::currentMSecsSinceEpoch()) * 1000u; };
    if (!m_services.apps)
        m_services.apps = [] { return QHash<qint32, App>{}; };
    if (m_services.defaults) {
        const platform::UserDefaults& d = *m_services.defaults;
        m_sortBy = KillProcessSortByRaw::fromRaw(d.stringValue(DefaultsKey::killProcessSortBy).value_or(QString()));
        m_sortAscending = d.boolValue(DefaultsKey::killProcessSortAscending);
        m_groupRelated = d.boolValue(DefaultsKey::killProcessGroupRelated);
    }
}

KillProcessService::~KillProcessService() { m_pool.waitForDone(); }

KillProcessService::Services KillProcessService::platformServices() {
    platform::Platform& p = platform::Platform::shared();
    Services services;
    services.defaults = &p.userDefaults();
    services.proc = ProcInfo();
    services.apps = [] {
        QHash<qint32, App> apps;
        for (const auto& app : platform::Platform::shared().runningApps().runningApplications()) {
            const auto record = InstalledApps::runningApplication(app, true);
            App entry;
            entry.name = record ? record->name : QString();
            if (record && record->bundleID && record->url.isLocalFile())
                entry.desktopEntry = record->url.toLocalFile();
            apps.insert(qint32(app.pid), entry);
        }
        return apps;
    };
    services.windowManagerPid = [] { return platform::Platform::shared().windowSystem().windowManagerPid(); };
    services.closeWindows = [](qint32 pid) {
        platform::WindowSystem& windows = platform::Platform::shared().windowSystem();
        bool asked = false;
        for (const platform::WindowInfo& window : windows.windows())
            if (window.pid == pid)
                asked = windows.requestClose(window.id) || asked;
        return asked;
    };
    services.runAsAdministrator = [](const QStringList& argv, const QString& prompt) {
        return AdminShell::shared().runSync(argv, prompt);
    };
    services.runTool = [](const QString& path, const QStringList& arguments) {
        const Shell::Output output = Shell::run(path, arguments);
        return std::pair{int(output.status), output.output};
    };
    services.launch = [](const QString& entry) { return platform::DesktopLauncher::launch(entry); };
    services.adminPrompt = [](const QString& name) {
        return TextFormat::fill(FeatureStrings::killProcess(L10n::shared().language()).adminPromptFormat, {name});
    };
    return services;
}

KillProcessService& KillProcessService::shared() {
    static KillProcessService* service = new KillProcessService(platformServices());
    return *service;
}

QList<KillProcessEntry> KillProcessService::filteredEntries() const {
    return KillProcessSupport::sortedAndFiltered(m_entries, m_sortBy, m_sortAscending, m_query);
}

void KillProcessService::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

void KillProcessService::toggleSort(SortBy key) {
    if (key == m_sortBy) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortBy = key;
        m_sortAscending = key == SortBy::name;
    }
    if (m_services.defaults) {
        m_services.defaults->setValue(DefaultsKey::killProcessSortBy, KillProcessSortByRaw::rawValue(m_sortBy));
        m_services.defaults->setValue(DefaultsKey::killProcessSortAscending, m_sortAscending);
    }
    Q_EMIT sortChanged();
}

void KillProcessService::setGroupRelated(bool on) {
    m_groupRelated = on;
    if (m_services.defaults)
        m_services.defaults->setValue(DefaultsKey::killProcessGroupRelated, on);
    Q_EMIT groupRelatedChanged();
    refresh(true);
}

void KillProcessService::refresh(bool force, std::function<void()> completion) {
    if (!platform::MainQueue::isMainThread()) {
        QPointer<KillProcessService> self(this);
        platform::MainQueue::post([self, force, completion = std::move(completion)]() mutable {
            if (self)
                self->refresh(force, std::move(completion));
            else if (completion)
                completion();
        });
        return;
    }
    {
        std::lock_guard lock(m_cacheLock);
        if (!force && m_refreshedOnce && m_services.uptime() - m_lastRefresh < cacheFreshSeconds) {
            if (completion)
                completion();
            return;
        }
    }
    if (!m_isRefreshing) {
        m_isRefreshing = true;
        Q_EMIT isRefreshingChanged();
    }
    const bool grouped = m_groupRelated;
    QPointer<KillProcessService> self(this);
    m_pool.start([this, self, grouped, completion = std::move(completion)]() mutable {
        auto rows = snapshot(grouped);
        platform::MainQueue::post([self, rows = std::move(rows), completion = std::move(completion)]() mutable {
            if (self) {
                if (rows) {
                    self->m_entries = std::move(*rows);
                    Q_EMIT self->entriesChanged();
                    if (!self->m_hasLoadedOnce) {
                        self->m_hasLoadedOnce = true;
                        Q_EMIT self->hasLoadedOnceChanged();
                    }
                }
                self->m_isRefreshing = false;
                Q_EMIT self->isRefreshingChanged();
                std::lock_guard lock(self->m_cacheLock);
                self->m_lastRefresh = self->m_services.uptime();
                self->m_refreshedOnce = true;
            }
            if (completion)
                completion();
        });
    });
}

std::optional<QList<KillProcessEntry>> KillProcessService::snapshot(bool grouped) {
    const auto processes = m_services.proc.processes();
    if (!processes || processes->isEmpty())
        return std::nullopt;
    const QHash<qint32, App> apps = m_services.apps();
    const std::optional<qint32> windowManager =
        m_services.windowManagerPid ? m_services.windowManagerPid() : std::nullopt;
    const double uptime = m_services.uptime();
    const std::uint64_t now = m_services.now();

    QHash<qint32, CpuSample> samples;
    {
        std::lock_guard lock(m_sampleLock);
        samples = m_samples;
    }
    QHash<qint32, CpuSample> nextSamples;
    nextSamples.reserve(processes->size());
    QHash<qint32, qint32> parents;
    parents.reserve(processes->size());

    QList<KillProcessEntry> rows;
    rows.reserve(processes->size());
    for (const ProcInfo::Process& process : *processes) {
        KillProcessEntry row;
        row.pid = process.pid;
        row.ppid = process.ppid;
        row.path = process.path();
        const QString shortName = process.shortName();
        const auto app = apps.constFind(process.pid);
        row.isRegularApp = app != apps.cend();
        row.name = row.isRegularApp && !app->name.isEmpty() ? app->name : shortName;
        if (row.isRegularApp && !app->desktopEntry.isEmpty())
            row.bundleURL = app->desktopEntry;
        row.memoryBytes = double(process.residentBytes);
        parents.insert(process.pid, process.ppid);

        // The CPU share since the last reading; a process seen for the first time gets its
        // average since it started, as `ps` prints it.
        const auto started = m_services.proc.startTimeOfTicks(process.startTicks);
        const auto previous = samples.constFind(process.pid);
        if (previous != samples.cend() && previous->startTicks == process.startTicks && uptime > previous->uptime) {
            row.cpuPercent = KillProcessSupport::cpuPercent(ProcInfo::ticksToSeconds(previous->cpuTicks),
                                                            ProcInfo::ticksToSeconds(process.cpuTicks),
                                                            uptime - previous->uptime);
        } else if (started && now > *started) {
            row.cpuPercent = KillProcessSupport::cpuPercent(0, ProcInfo::ticksToSeconds(process.cpuTicks),
                                                            double(now - *started) / 1e6);
        }
        nextSamples.insert(process.pid, {process.startTicks, process.cpuTicks, uptime});

        // The details were read after the stat file: the process must still be the one that was
        // started then (same start and parent), or the row is shown but cannot be ended.
        if (started && process.isConsistent)
            row.startedAt = started;
        row.isProtected = !row.startedAt || process.isKernelThread || process.pid == windowManager ||
                          KillProcessSupport::isProtected(process.pid, shortName, row.path) ||
                          KillProcessSupport::isProtected(process.pid, process.comm, row.path);
        rows.append(std::move(row));
    }
    {
        std::lock_guard lock(m_sampleLock);
        m_samples = std::move(nextSamples);
    }
    if (grouped) {
        const auto isApp = [&](qint32 pid) { return apps.contains(pid); };
        const auto parentOf = [&](qint32 pid) { return parents.value(pid, 0); };
        rows = KillProcessSupport::groupedByApp(rows, [&](qint32 pid) {
            return ResponsibleProcess::nearestAppOwner(pid, isApp, parentOf).value_or(pid);
        });
    }
    KillProcessSupport::sortByCPU(rows);
    return rows;
}

bool KillProcessService::isProtectedNow(qint32 pid) const {
    const auto process = m_services.proc.process(pid);
    if (!process)
        return true;
    if (process->isKernelThread)
        return true;
    if (m_services.windowManagerPid && m_services.windowManagerPid() == pid)
        return true;
    const QString path = process->path();
    return KillProcessSupport::isProtected(pid, process->shortName(), path) ||
           KillProcessSupport::isProtected(pid, process->comm, path);
}

bool KillProcessService::identityMatches(const KillTarget& target) const {
    const auto started = m_services.proc.startTime(target.pid);
    return started && *started == target.startedAt;
}

QSet<qint32> KillProcessService::killBatch(const QList<KillTarget>& targets, bool force, const QString& promptName) {
    QSet<qint32> ended;
    QList<QPair<qint32, QString>> adminTargets;
    QList<KillTarget> adminKept;
    const QHash<qint32, App> apps = m_services.apps();
    const int signal = force ? SIGKILL : SIGTERM;
    for (const KillTarget& target : targets) {
        // Every target meets the whole rule, descendants and namesakes included.
        if (isProtectedNow(target.pid) || !identityMatches(target))
            continue;
        if (!force && apps.contains(target.pid) && m_services.closeWindows) {
            if (identityMatches(target) && m_services.closeWindows(target.pid))
                ended.insert(target.pid);
            continue;
        }
        // The handle pins the process: once the start time matches after opening it, the signal
        // cannot reach a process that took the number later.
        const platform::PidFd handle = platform::PidFd::open(target.pid);
        if (!handle.isValid()) {
            if (handle.error() == ESRCH)
                ended.insert(target.pid);
            continue;
        }
        if (!identityMatches(target))
            continue;
        const int error = handle.sendSignal(signal);
        if (error == 0 && m_services.signalled)
            m_services.signalled(target.pid, signal);
        if (error == 0 || error == ESRCH) {
            ended.insert(target.pid);
        } else if (error == EPERM && m_services.runTool) {
            const auto [status, output] = m_services.runTool(
                QStringLiteral("/usr/bin/env"), {QStringLiteral("LC_ALL=C"), QStringLiteral("/bin/ps"), QStringLiteral("-p"),
                                                 QString::number(target.pid), QStringLiteral("-o"), QStringLiteral("lstart=")});
            const auto description = status == 0 ? KillProcessSupport::normalizedStartDescription(output) : std::nullopt;
            if (description && identityMatches(target)) {
                adminTargets.append({target.pid, *description});
                adminKept.append(target);
            }
        } else {
            qCInfo(lcKillProcess) << "signal refused" << target.pid << error;
        }
    }
    if (!adminTargets.isEmpty() && m_services.runAsAdministrator) {
        const QString command = KillProcessSupport::adminCommand(adminTargets, force);
        const QString prompt = m_services.adminPrompt ? m_services.adminPrompt(promptName) : QString();
        if (m_services.runAsAdministrator({QStringLiteral("/bin/sh"), QStringLiteral("-c"), command}, prompt)) {
            for (const KillTarget& target : adminKept)
                if (!identityMatches(target))
                    ended.insert(target.pid);
        }
    }
    return ended;
}

void KillProcessService::startBatch(QList<KillTarget> targets, bool force, QString promptName,
                                    std::function<void()> completion) {
    m_pool.start([this, targets = std::move(targets), force, promptName = std::move(promptName),
                  completion = std::move(completion)]() mutable {
        finishKill(killBatch(targets, force, promptName), std::move(completion));
    });
}

void KillProcessService::finishKill(const QSet<qint32>& removed, std::function<void()> completion) {
    QPointer<KillProcessService> self(this);
    platform::MainQueue::post([self, removed, completion = std::move(completion)]() mutable {
        if (self && !removed.isEmpty()) {
            const auto before = self->m_entries.size();
            self->m_entries.removeIf([&](const KillProcessEntry& e) { return removed.contains(e.pid); });
            if (self->m_entries.size() != before)
                Q_EMIT self->entriesChanged();
        }
        QTimer::singleShot(refreshAfterKillMs, [self, completion = std::move(completion)] {
            if (self)
                self->refresh(true);
            if (completion)
                completion();
        });
    });
}

void KillProcessService::kill(const KillProcessEntry& entry, bool force) {
    if (entry.isProtected || !entry.startedAt)
        return;
    startBatch({{entry.pid, *entry.startedAt}}, force, entry.name, {});
}

void KillProcessService::kill(qint32 pid, const QString& name, std::uint64_t startedAt, bool force,
                              std::function<void()> completion) {
    if (KillProcessSupport::isProtected(pid, name, QString())) {
        if (completion)
            completion();
        return;
    }
    startBatch({{pid, startedAt}}, force, name, std::move(completion));
}

void KillProcessService::killAll(const QString& name, bool force) {
    QList<KillTarget> targets;
    for (const KillProcessEntry& entry : m_entries)
        if (entry.name == name && !entry.isProtected && entry.startedAt)
            targets.append({entry.pid, *entry.startedAt});
    if (targets.isEmpty())
        return;
    startBatch(std::move(targets), force, name, {});
}

void KillProcessService::killTree(const KillProcessEntry& entry, bool force) {
    if (entry.isProtected || !entry.startedAt)
        return;
    const KillTarget root{entry.pid, *entry.startedAt};
    const QString name = entry.name;
    m_pool.start([this, root, name, force] {
        if (!identityMatches(root))
            return;
        QList<QPair<qint32, qint32>> pairs;
        if (const auto processes = m_services.proc.processes())
            for (const ProcInfo::Process& process : *processes)
                pairs.append({process.pid, process.ppid});
        QList<KillTarget> targets;
        const QList<qint32> below = KillProcessSupport::descendants(root.pid, pairs);
        for (auto it = below.crbegin(); it != below.crend(); ++it) {
            if (isProtectedNow(*it))
                continue;
            if (const auto started = m_services.proc.startTime(*it))
                targets.append({*it, *started});
        }
        targets.append(root);
        finishKill(killBatch(targets, force, name), {});
    });
}

bool KillProcessService::canRestart(const KillProcessEntry& entry) const {
    return !entry.isProtected && entry.bundleURL && entry.startedAt;
}

void KillProcessService::restart(const KillProcessEntry& entry) {
    if (!canRestart(entry))
        return;
    cancelPendingRestart();
    m_pendingRestartPID = entry.pid;
    m_pendingRestartURL = entry.bundleURL;
    const quint64 generation = ++m_restartGeneration;
    const KillTarget target{entry.pid, *entry.startedAt};
    QPointer<KillProcessService> self(this);

    // The handle is opened before anything is asked, so its exit is seen even when it is quick.
    auto handle = std::make_shared<platform::PidFd>(platform::PidFd::open(entry.pid));
    m_pool.start([this, self, handle, target, generation] {
        bool asked = false;
        if (handle->isValid() && identityMatches(target)) {
            const bool regular = m_services.apps().contains(target.pid);
            if (regular && m_services.closeWindows) {
                asked = identityMatches(target) && m_services.closeWindows(target.pid);
            } else if (identityMatches(target)) {
                const int error = handle->sendSignal(SIGTERM);
                if (error == 0 && m_services.signalled)
                    m_services.signalled(target.pid, SIGTERM);
                asked = error == 0 || error == ESRCH;
            }
        }
        if (!asked) {
            platform::MainQueue::post([self, generation] {
                if (self && self->m_restartGeneration == generation)
                    self->cancelPendingRestart();
            });
            return;
        }
        if (handle->waitForExit(restartTimeoutMs))
            platform::MainQueue::post([self, generation] {
                if (self)
                    self->completeRestart(generation);
            });
    });
    QTimer::singleShot(restartTimeoutMs, this, [this, generation, pid = entry.pid] {
        if (m_restartGeneration == generation && m_pendingRestartPID == pid)
            cancelPendingRestart();
    });
}

void KillProcessService::cancelPendingRestart() {
    // A later exit of the awaited process finds another generation and is ignored.
    ++m_restartGeneration;
    m_pendingRestartPID.reset();
    m_pendingRestartURL.reset();
}

void KillProcessService::completeRestart(quint64 generation) {
    if (generation != m_restartGeneration || !m_pendingRestartPID)
        return;
    const std::optional<QString> url = m_pendingRestartURL;
    cancelPendingRestart();
    if (!url)
        return;
    if (!m_services.launch || !m_services.launch(*url))
        qCInfo(lcKillProcess) << "relaunch failed" << *url;
    refresh(true);
}
