#pragma once

#include "processes/PortManagerEntry.h"
#include "processes/PortManagerSupport.h"
#include "processes/ProcInfo.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QThreadPool>
#include <functional>
#include <optional>

class KillProcessService;

// The port manager's model: the TCP ports something listens on, with the process that holds each
// one, and ending that process through the process killer. The sockets come from the kernel's
// socket table (sock_diag, else /proc/net/tcp and tcp6) and their owners from the descriptors in
// /proc/*/fd, which without root are readable for the user's own processes only. Main thread.
class PortManagerService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(bool hasLoadedOnce READ hasLoadedOnce NOTIFY stateChanged)
    Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY stateChanged)
public:
    struct Services {
        ProcInfo proc;
        // The listening sockets; none when the kernel's tables cannot be read. Any thread.
        std::function<std::optional<QList<PortManagerSupport::Listener>>()> listeners;
        // Socket inode → the process holding it. Any thread.
        std::function<QHash<std::uint64_t, qint32>()> owners;
        // Whether the process killer is installed.
        std::function<bool()> killerInstalled;
        // The process killer that ends owners.
        std::function<KillProcessService*()> killer;
    };

    explicit PortManagerService(Services services, QObject* parent = nullptr);
    ~PortManagerService() override;
    static PortManagerService& shared();
    static Services platformServices();
    // The kernel's listening TCP sockets below `root`: sock_diag when it is the real root and
    // answers, else the /proc/net tables.
    static std::optional<QList<PortManagerSupport::Listener>> kernelListeners(const platform::SystemRoot& root);

    const QList<PortManagerEntry>& entries() const { return m_entries; }
    QList<PortManagerEntry> filteredEntries() const { return PortManagerSupport::filtered(m_entries, m_query); }
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool isRefreshing() const { return m_isRefreshing; }
    bool hasLoadedOnce() const { return m_hasLoadedOnce; }
    bool refreshFailed() const { return m_refreshFailed; }
    bool killerInstalled() const { return m_services.killerInstalled && m_services.killerInstalled(); }

    void refresh();
    void terminate(const PortManagerEntry& entry, bool force);

    // One listing, sorted; none when the kernel's tables cannot be read. Any thread (refresh()
    // runs it in the background).
    std::optional<QList<PortManagerEntry>> listing() const;

Q_SIGNALS:
    void entriesChanged();
    void queryChanged();
    void stateChanged();

private:

    Services m_services;
    QList<PortManagerEntry> m_entries;
    QString m_query;
    bool m_isRefreshing = false;
    bool m_hasLoadedOnce = false;
    bool m_refreshFailed = false;
    QThreadPool m_pool;
};
