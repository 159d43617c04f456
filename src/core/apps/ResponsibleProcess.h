#pragma once

#include "core/apps/InstalledApps.h"
#include "platform/core/Bundle.h"
#include "platform/core/SystemRoot.h"
#include "platform/desktop/RunningApps.h"

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <functional>
#include <list>
#include <mutex>
#include <optional>

// What a process is to the user: the application that owns it, its name and its icon. Linux has
// no "responsible process": every process answers for itself, and its owner is the nearest
// ancestor that shows windows as an application.
class ResponsibleProcess {
public:
    // The search up the parent chain for the owning application; the per-app mixer provides it.
    using OwnerSearch = std::function<std::optional<qint32>(qint32 responsiblePid, const std::function<bool(qint32)>& isRegularApp,
                                                            const std::function<qint32(qint32)>& parentPid)>;

    // The icon size asked for when none is given, in points.
    static constexpr double defaultPointSize = 20;

    ResponsibleProcess(platform::RunningApps* running, platform::SystemRoot proc, platform::Bundle bundle,
                       InstalledApps::Environment apps);
    // The process-wide instance over the platform's services.
    static ResponsibleProcess& shared();

    // Registered once at start-up; without it no owner is found.
    static void setOwnerSearch(OwnerSearch search);

    // How many parent steps the owner walk goes up.
    static constexpr int ownerSearchDepth = 6;
    // The owner walk: the process itself when it is a regular application, else the first of its
    // ancestors (at most ownerSearchDepth parents up) that is; none for an identifier below 1, when
    // a parent below 2 ends the chain, or when the steps run out.
    static std::optional<qint32> nearestAppOwner(qint32 pid, const std::function<bool(qint32)>& isRegularApp,
                                                 const std::function<qint32(qint32)>& parentPid);

    qint32 owner(qint32 pid) const { return pid; }
    // The running application that owns the process, or none.
    std::optional<platform::RunningApps::App> regularAppOwner(qint32 pid) const;
    // The application's name, else the process name, else the executable's file name, else
    // `fallback` without blanks around it.
    QString displayName(qint32 pid, const QString& fallback) const;
    // The icon of the process's application (this application's own for itself), else the generic
    // program icon; kept in a cache keyed by process and start time, so a reused process number
    // never shows another program's icon. Main thread.
    QImage icon(qint32 pid, double pointSize = defaultPointSize);
    void clearIconCache();

    // The parent process, 0 when it cannot be read.
    qint32 parentPid(qint32 pid) const;

private:
    struct Cached {
        QString key;
        QImage image;
    };

    std::optional<platform::RunningApps::App> runningApp(qint32 pid) const;
    std::optional<QString> startTime(qint32 pid) const;
    QImage draw(qint32 pid, int pixels) const;
    void store(const QString& key, const QImage& image);

    platform::RunningApps* m_running;
    platform::SystemRoot m_proc;
    platform::Bundle m_bundle;
    InstalledApps::Environment m_apps;

    std::mutex m_cacheLock;
    std::list<Cached> m_cache; // most recently used first
    qint64 m_cacheCost = 0;
    qint64 m_costLimit = 0;
};
