#pragma once

#include "monitor/NetworkProcessDeltaTracker.h"
#include "monitor/NetworkProcessSample.h"
#include "monitor/ProcessUsage.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Which apps use the most CPU, GPU, memory, energy and network. Measures on request (CPU and GPU
// need two measurements a refresh apart), groups processes under the app that owns them, and keeps
// a short cache per kind. Network rows come from a background loop that runs only while a view
// holds a lease. Every ranking may be asked for from any thread, also concurrently; a caller of a
// kind already being measured gets the cached rows.
class ProcessUsageService {
public:
    struct Sources {
        std::function<double()> uptime;
        int processorCount = 1;
        // Each process's CPU and GPU time so far, in nanoseconds.
        std::function<QHash<qint32, std::uint64_t>()> cpuTimes;
        std::function<QHash<qint32, std::uint64_t>()> gpuTimes;
        // The processes using the most memory, in bytes, at most `maxRows`; none when they cannot
        // be read.
        std::function<std::optional<QList<ProcessUsage>>(int maxRows)> memoryRows;
        // Each process's TCP byte totals so far.
        std::function<QList<NetworkProcessSample>()> networkSamples;
        // The app that owns each of the processes (a process owns itself when nothing else does).
        std::function<QHash<qint32, qint32>(const QList<qint32>& pids)> owners;
        std::function<QString(qint32 pid, const QString& fallback)> displayName;
        // Whether the process is an app with windows that can come to the front, and bringing it.
        std::function<bool(qint32 pid)> canActivate;
        std::function<void(qint32 pid, const QString& name)> activate;
        // Seconds between two network readings under a lease.
        double networkSampleInterval = 5;
    };

    static constexpr double cacheFreshSeconds = 5;
    static constexpr double memoryCacheFreshSeconds = 8;
    static constexpr double staleCacheSeconds = 18;
    static constexpr int maximumCachedRows = 60;

    explicit ProcessUsageService(Sources sources);
    ~ProcessUsageService();
    ProcessUsageService(const ProcessUsageService&) = delete;
    ProcessUsageService& operator=(const ProcessUsageService&) = delete;

    static ProcessUsageService& shared();
    // This machine's readers: /proc, the DRM clients' fdinfo, the TCP socket dump and the window list.
    static Sources linuxSources();

    QList<ProcessUsage> top(BreakdownKind kind, int limit, double sampleInterval,
                            std::optional<double> cpuPercentage = std::nullopt,
                            std::optional<double> gpuPercentage = std::nullopt);
    QList<ProcessUsage> topCPU(int limit, double sampleInterval, std::optional<double> aggregatePercentage);
    QList<ProcessUsage> topGPU(int limit, double sampleInterval, std::optional<double> aggregatePercentage);
    QList<ProcessUsage> topMemory(int limit);
    QList<ProcessUsage> topEnergy(int limit, double sampleInterval, std::optional<double> cpuPercentage,
                                  std::optional<double> gpuPercentage);
    QList<ProcessUsage> topNetwork(int limit);
    std::optional<QList<ProcessUsage>> cachedTop(BreakdownKind kind, int limit, double maxAge);
    void clearCachedRows();

    void startNetworkMonitoring();
    void stopNetworkMonitoring(bool force = false);
    bool networkMonitoringIsWarmingUp();

    // One network reading into the tracker and the cache (the loop's step).
    void publishNetworkSamples(const QList<NetworkProcessSample>& samples);

    bool canActivate(const ProcessUsage& row) const;
    void activate(const ProcessUsage& row) const;

private:
    struct CachedRows {
        QList<ProcessUsage> rows;
        double updatedAt = 0;
    };
    struct Sample {
        double time = 0;
        QHash<qint32, std::uint64_t> perPid;
    };
    struct Kind {
        std::optional<CachedRows> cache;
        bool loading = false;
    };

    Kind& kind(BreakdownKind kind) { return m_kinds[static_cast<int>(kind)]; }
    // Under m_cacheLock.
    QList<ProcessUsage> cachedOrEmpty(BreakdownKind kind, double now, double maxAge, int limit);
    QList<ProcessUsage> finish(BreakdownKind kind, QList<ProcessUsage> rows, int limit);
    QList<ProcessUsage> rateRanking(BreakdownKind kind, int limit, double sampleInterval,
                                    std::optional<double> aggregatePercentage);
    QList<ProcessUsage> groupByApp(const QList<ProcessUsage>& rows) const;
    bool leaseCheck();
    void startLoopIfStopped();
    void schedule(int generation, double delaySeconds);
    void runNetwork(int generation);
    void loop();

    Sources m_sources;

    std::mutex m_cacheLock;
    Kind m_kinds[5];
    double m_networkLeaseExpiresAt = 0;
    NetworkProcessDeltaTracker m_networkDeltaTracker;

    std::mutex m_cpuSampleLock;
    std::optional<Sample> m_previousCPUSample;
    std::mutex m_gpuSampleLock;
    std::optional<Sample> m_previousGPUSample;

    std::mutex m_networkSamplerLock;
    bool m_networkSamplerRunning = false;
    int m_networkSamplerGeneration = 0;

    // The loop's thread and its one pending run.
    std::mutex m_loopLock;
    std::condition_variable m_loopWake;
    std::optional<std::pair<int, std::chrono::steady_clock::time_point>> m_pendingRun;
    bool m_quit = false;
    std::thread m_loopThread;
};
