#include "processes/PortManagerService.h"

#include "core/features/AppFeature.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/net/SocketOwners.h"
#include "platform/net/TcpSocketDiag.h"
#include "processes/KillProcessService.h"

#include <QtCore/QPointer>
#include <sys/socket.h>

PortManagerService::PortManagerService(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

PortManagerService::~PortManagerService() { m_pool.waitForDone(); }

std::optional<QList<PortManagerSupport::Listener>> PortManagerService::kernelListeners(const platform::SystemRoot& root) {
    using platform::TcpSocketDiag::State;
    if (root.root() == QLatin1String("/")) {
        if (const auto sockets = platform::TcpSocketDiag::dump(platform::TcpSocketDiag::stateBit(State::listen))) {
            QList<PortManagerSupport::Listener> listeners;
            for (const auto& socket : *sockets)
                listeners.append({socket.local.family, socket.local.address, socket.local.port, socket.uid, socket.inode});
            return listeners;
        }
    }
    const auto tcp = root.read(QStringLiteral("/proc/net/tcp"), 64 << 20);
    const auto tcp6 = root.read(QStringLiteral("/proc/net/tcp6"), 64 << 20);
    if (!tcp && !tcp6)
        return std::nullopt;
    QList<PortManagerSupport::Listener> listeners;
    if (tcp)
        listeners += PortManagerSupport::parseProcNetTcp(*tcp, AF_INET);
    if (tcp6)
        listeners += PortManagerSupport::parseProcNetTcp(*tcp6, AF_INET6);
    return listeners;
}

PortManagerService::Services PortManagerService::platformServices() {
    Services services;
    services.proc = ProcInfo();
    const platform::SystemRoot root = services.proc.root();
    services.listeners = [root] { return kernelListeners(root); };
    services.owners = [root] { return platform::SocketOwners::byInode(root); };
    services.killerInstalled = [] { return isAvailable(AppFeature::killProcess, platform::Platform::shared().userDefaults()); };
    services.killer = [] { return &KillProcessService::shared(); };
    return services;
}

PortManagerService& PortManagerService::shared() {
    static PortManagerService* service = new PortManagerService(platformServices());
    return *service;
}

void PortManagerService::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

std::optional<QList<PortManagerEntry>> PortManagerService::listing() const {
    // The start of every process before the sockets are read: an owner whose start differs
    // afterwards was replaced meanwhile and gets none, so it cannot be ended from this listing.
    QHash<qint32, std::uint64_t> before;
    QHash<qint32, QString> names;
    if (const auto processes = m_services.proc.processes())
        for (const ProcInfo::Process& process : *processes) {
            if (const auto started = m_services.proc.startTimeOfTicks(process.startTicks))
                before.insert(process.pid, *started);
            names.insert(process.pid, process.shortName());
        }
    const auto listeners = m_services.listeners ? m_services.listeners() : std::nullopt;
    if (!listeners)
        return std::nullopt;
    const QHash<std::uint64_t, qint32> owners = m_services.owners ? m_services.owners() : QHash<std::uint64_t, qint32>{};
    // An owner that started after the snapshot has no name there yet.
    for (const qint32 pid : owners)
        if (!names.contains(pid))
            if (const auto process = m_services.proc.process(pid))
                names.insert(pid, process->shortName());
    QList<PortManagerEntry> entries = PortManagerSupport::entriesFor(*listeners, owners, names);
    for (PortManagerEntry& entry : entries) {
        if (!entry.hasOwner())
            continue;
        const auto was = before.constFind(entry.pid);
        const auto now = m_services.proc.startTime(entry.pid);
        if (was != before.cend() && now == *was)
            entry.startedAt = *was;
    }
    return entries;
}

void PortManagerService::refresh() {
    if (m_isRefreshing)
        return;
    m_isRefreshing = true;
    m_refreshFailed = false;
    Q_EMIT stateChanged();
    QPointer<PortManagerService> self(this);
    m_pool.start([this, self] {
        auto result = listing();
        platform::MainQueue::post([self, result = std::move(result)]() mutable {
            if (!self)
                return;
            if (result) {
                self->m_entries = std::move(*result);
                self->m_hasLoadedOnce = true;
                Q_EMIT self->entriesChanged();
            }
            self->m_refreshFailed = !result;
            self->m_isRefreshing = false;
            Q_EMIT self->stateChanged();
        });
    });
}

void PortManagerService::terminate(const PortManagerEntry& entry, bool force) {
    if (!killerInstalled() || !entry.startedAt || !entry.hasOwner() || !m_services.killer)
        return;
    KillProcessService* killer = m_services.killer();
    if (!killer)
        return;
    QPointer<PortManagerService> self(this);
    killer->kill(entry.pid, entry.processName, *entry.startedAt, force, [self] {
        if (self)
            self->refresh();
    });
}
