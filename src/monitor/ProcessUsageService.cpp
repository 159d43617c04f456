#include "monitor/ProcessUsageService.h"

#include "monitor/MetricFormat.h"
#include "monitor/NetworkProcessSamplingPolicy.h"

#include <algorithm>
#include <chrono>

namespace {

QList<ProcessUsage> limited(const QList<ProcessUsage>& rows, int limit) {
    return rows.mid(0, std::clamp<qsizetype>(limit, 0, rows.size()));
}

QString pidName(qint32 pid) { return QStringLiteral("pid %1").arg(pid); }

// CPU, GPU and energy are measured at most this often for a caller refreshing every `interval`.
double minimumRepeat(double interval) { return std::max(0.8 * interval, 0.5); }

} // namespace

QString rawValue(BreakdownKind kind) {
    switch (kind) {
    case BreakdownKind::cpu: return QStringLiteral("cpu");
    case BreakdownKind::gpu: return QStringLiteral("gpu");
    case BreakdownKind::memory: return QStringLiteral("memory");
    case BreakdownKind::energy: return QStringLiteral("energy");
    case BreakdownKind::network: return QStringLiteral("network");
    }
    return {};
}

std::optional<BreakdownKind> breakdownKindFromRaw(const QString& raw) {
    for (const BreakdownKind kind : allBreakdownKinds)
        if (rawValue(kind) == raw)
            return kind;
    return std::nullopt;
}

ProcessUsageService::ProcessUsageService(Sources sources)
    : m_sources(std::move(sources)), m_loopThread([this] { loop(); }) {}

ProcessUsageService::~ProcessUsageService() {
    {
        std::lock_guard lock(m_loopLock);
        m_quit = true;
    }
    m_loopWake.notify_all();
    m_loopThread.join();
}

ProcessUsageService& ProcessUsageService::shared() {
    static ProcessUsageService service(linuxSources());
    return service;
}

QList<ProcessUsage> ProcessUsageService::top(BreakdownKind kind, int limit, double sampleInterval,
                                             std::optional<double> cpuPercentage,
                                             std::optional<double> gpuPercentage) {
    switch (kind) {
    case BreakdownKind::cpu: return topCPU(limit, sampleInterval, cpuPercentage);
    case BreakdownKind::gpu: return topGPU(limit, sampleInterval, gpuPercentage);
    case BreakdownKind::memory: return topMemory(limit);
    case BreakdownKind::energy: return topEnergy(limit, sampleInterval, cpuPercentage, gpuPercentage);
    case BreakdownKind::network: return topNetwork(limit);
    }
    return {};
}

std::optional<QList<ProcessUsage>> ProcessUsageService::cachedTop(BreakdownKind which, int limit, double maxAge) {
    std::lock_guard lock(m_cacheLock);
    const auto& cache = kind(which).cache;
    if (!cache || m_sources.uptime() - cache->updatedAt > maxAge)
        return std::nullopt;
    return limited(cache->rows, limit);
}

void ProcessUsageService::clearCachedRows() {
    std::lock_guard lock(m_cacheLock);
    for (Kind& k : m_kinds)
        k.cache.reset();
}

QList<ProcessUsage> ProcessUsageService::cachedOrEmpty(BreakdownKind which, double now, double maxAge, int limit) {
    const auto& cache = kind(which).cache;
    if (cache && now - cache->updatedAt <= maxAge)
        return limited(cache->rows, limit);
    return {};
}

QList<ProcessUsage> ProcessUsageService::finish(BreakdownKind which, QList<ProcessUsage> rows, int limit) {
    const double now = m_sources.uptime();
    std::lock_guard lock(m_cacheLock);
    Kind& k = kind(which);
    k.loading = false;
    if (rows.isEmpty())
        return cachedOrEmpty(which, now, staleCacheSeconds, limit);
    k.cache = CachedRows{rows.mid(0, maximumCachedRows), now};
    return limited(rows, limit);
}

QList<ProcessUsage> ProcessUsageService::groupByApp(const QList<ProcessUsage>& rows) const {
    QList<qint32> pids;
    pids.reserve(rows.size());
    for (const ProcessUsage& row : rows)
        pids.append(row.pid);
    const QHash<qint32, qint32> owners = m_sources.owners(pids);
    QList<ProcessUsage> grouped;
    QHash<qint32, qsizetype> index;
    for (const ProcessUsage& row : rows) {
        const qint32 owner = owners.value(row.pid, row.pid);
        const auto at = index.constFind(owner);
        if (at == index.constEnd()) {
            index.insert(owner, grouped.size());
            grouped.append({owner, row.name, row.value, std::nullopt, std::nullopt});
        } else {
            grouped[*at].value += row.value;
        }
    }
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](const ProcessUsage& a, const ProcessUsage& b) { return a.value > b.value; });
    for (ProcessUsage& row : grouped)
        row.name = m_sources.displayName(row.pid, row.name.isEmpty() ? pidName(row.pid) : row.name);
    return grouped;
}

QList<ProcessUsage> ProcessUsageService::rateRanking(BreakdownKind which, int limit, double sampleInterval,
                                                     std::optional<double> aggregatePercentage) {
    const bool cpu = which == BreakdownKind::cpu;
    std::mutex& sampleLock = cpu ? m_cpuSampleLock : m_gpuSampleLock;
    std::optional<Sample>& previousSample = cpu ? m_previousCPUSample : m_previousGPUSample;

    double now = m_sources.uptime();
    {
        // Read under its lock: another ranking may be replacing it right now.
        std::lock_guard lock(sampleLock);
        if (previousSample && now - previousSample->time < minimumRepeat(sampleInterval))
            return cachedTop(which, limit, staleCacheSeconds).value_or(QList<ProcessUsage>{});
    }
    {
        std::lock_guard lock(m_cacheLock);
        Kind& k = kind(which);
        if (k.loading)
            return cachedOrEmpty(which, now, staleCacheSeconds, limit);
        k.loading = true;
    }

    Sample current{now, cpu ? m_sources.cpuTimes() : m_sources.gpuTimes()};
    now = m_sources.uptime();
    current.time = now;
    std::optional<Sample> old;
    {
        std::lock_guard lock(sampleLock);
        old = std::move(previousSample);
        previousSample = current;
    }
    if (!old || now <= old->time || now - old->time >= std::max(4 * sampleInterval, 30.0))
        return finish(which, {}, limit);

    const double elapsed = now - old->time;
    QList<ProcessUsage> rows;
    for (auto it = current.perPid.constBegin(); it != current.perPid.constEnd(); ++it) {
        const auto before = old->perPid.constFind(it.key());
        if (before == old->perPid.constEnd())
            continue;
        double percent = 0;
        if (cpu) {
            percent = MetricFormat::processCPUPercentage(*before, it.value(), elapsed, m_sources.processorCount);
            if (percent < 0.01)
                continue;
        } else {
            if (it.value() <= *before)
                continue;
            percent = double(it.value() - *before) / (elapsed * 1e9) * 100;
            if (percent < 0.05)
                continue;
            percent = std::min(percent, 100.0);
        }
        rows.append({it.key(), pidName(it.key()), percent, std::nullopt, std::nullopt});
    }
    QList<ProcessUsage> grouped = groupByApp(rows);
    double sum = 0;
    for (const ProcessUsage& row : grouped)
        sum += row.value;
    const double scale = MetricFormat::processReconciliationScale(sum, aggregatePercentage);
    for (ProcessUsage& row : grouped)
        row.value = MetricFormat::boundedPercentage(row.value * scale);
    return finish(which, grouped, limit);
}

QList<ProcessUsage> ProcessUsageService::topCPU(int limit, double sampleInterval,
                                                std::optional<double> aggregatePercentage) {
    return rateRanking(BreakdownKind::cpu, limit, sampleInterval, aggregatePercentage);
}

QList<ProcessUsage> ProcessUsageService::topGPU(int limit, double sampleInterval,
                                                std::optional<double> aggregatePercentage) {
    return rateRanking(BreakdownKind::gpu, limit, sampleInterval, aggregatePercentage);
}

QList<ProcessUsage> ProcessUsageService::topMemory(int limit) {
    const double now = m_sources.uptime();
    {
        std::lock_guard lock(m_cacheLock);
        Kind& k = kind(BreakdownKind::memory);
        if (k.cache && now - k.cache->updatedAt <= memoryCacheFreshSeconds)
            return limited(k.cache->rows, limit);
        if (k.loading)
            return cachedOrEmpty(BreakdownKind::memory, now, staleCacheSeconds, limit);
        k.loading = true;
    }
    const auto rows = m_sources.memoryRows(std::max(10 * limit, 120));
    return finish(BreakdownKind::memory, rows ? groupByApp(*rows) : QList<ProcessUsage>{}, limit);
}

QList<ProcessUsage> ProcessUsageService::topEnergy(int limit, double sampleInterval,
                                                   std::optional<double> cpuPercentage,
                                                   std::optional<double> gpuPercentage) {
    {
        const double now = m_sources.uptime();
        std::lock_guard lock(m_cacheLock);
        Kind& k = kind(BreakdownKind::energy);
        if (k.cache && now - k.cache->updatedAt <= minimumRepeat(sampleInterval))
            return limited(k.cache->rows, limit);
        if (k.loading)
            return cachedOrEmpty(BreakdownKind::energy, now, staleCacheSeconds, limit);
        k.loading = true;
    }
    const int n = std::max(3 * limit, 12);
    const QList<ProcessUsage> cpuRows = topCPU(n, sampleInterval, cpuPercentage);
    const QList<ProcessUsage> gpuRows = topGPU(n, sampleInterval, gpuPercentage);

    QList<ProcessUsage> merged;
    QHash<qint32, qsizetype> index;
    for (const QList<ProcessUsage>* rows : {&cpuRows, &gpuRows})
        for (const ProcessUsage& row : *rows) {
            const auto at = index.constFind(row.pid);
            if (at == index.constEnd()) {
                index.insert(row.pid, merged.size());
                merged.append({row.pid, row.name, row.value, std::nullopt, std::nullopt});
                continue;
            }
            ProcessUsage& entry = merged[*at];
            entry.value += row.value;
            if (entry.name.startsWith(QLatin1String("pid ")))
                entry.name = row.name;
        }
    QList<ProcessUsage> rows;
    for (const ProcessUsage& entry : merged)
        if (entry.value >= 2)
            rows.append({entry.pid, entry.name, MetricFormat::boundedPercentage(entry.value), std::nullopt, std::nullopt});
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.value > b.value; });

    std::lock_guard lock(m_cacheLock);
    Kind& k = kind(BreakdownKind::energy);
    k.cache = CachedRows{rows.mid(0, maximumCachedRows), m_sources.uptime()};
    k.loading = false;
    return limited(rows, limit);
}

// Network ------------------------------------------------------------------------------------

QList<ProcessUsage> ProcessUsageService::topNetwork(int limit) {
    bool start = false;
    QList<ProcessUsage> rows;
    {
        const double now = m_sources.uptime();
        std::lock_guard lock(m_cacheLock);
        const bool leased = NetworkProcessSamplingPolicy::leaseIsActive(m_networkLeaseExpiresAt, now);
        if (leased)
            m_networkLeaseExpiresAt = NetworkProcessSamplingPolicy::renewedLease(now);
        const auto& cache = kind(BreakdownKind::network).cache;
        if (cache && now - cache->updatedAt <= (leased ? staleCacheSeconds : cacheFreshSeconds))
            return limited(cache->rows, limit);
        if (!leased)
            return {};
        kind(BreakdownKind::network).loading = true;
        start = true;
    }
    if (start)
        startLoopIfStopped();
    return rows;
}

void ProcessUsageService::startNetworkMonitoring() {
    {
        const double now = m_sources.uptime();
        std::lock_guard lock(m_cacheLock);
        m_networkLeaseExpiresAt = NetworkProcessSamplingPolicy::renewedLease(now);
        const auto& cache = kind(BreakdownKind::network).cache;
        if (!cache || cache->rows.isEmpty())
            kind(BreakdownKind::network).loading = true;
    }
    startLoopIfStopped();
}

void ProcessUsageService::stopNetworkMonitoring(bool force) {
    if (!force) {
        const double now = m_sources.uptime();
        std::lock_guard lock(m_cacheLock);
        m_networkLeaseExpiresAt = NetworkProcessSamplingPolicy::shortenedLease(m_networkLeaseExpiresAt, now);
        return;
    }
    {
        std::lock_guard lock(m_cacheLock);
        m_networkLeaseExpiresAt = 0;
        kind(BreakdownKind::network).loading = false;
        m_networkDeltaTracker.reset();
    }
    std::lock_guard lock(m_networkSamplerLock);
    m_networkSamplerRunning = false;
    ++m_networkSamplerGeneration;
}

bool ProcessUsageService::networkMonitoringIsWarmingUp() {
    const double now = m_sources.uptime();
    std::lock_guard lock(m_cacheLock);
    const Kind& k = kind(BreakdownKind::network);
    return NetworkProcessSamplingPolicy::leaseIsActive(m_networkLeaseExpiresAt, now) &&
        (!k.cache || k.cache->rows.isEmpty()) && k.loading;
}

bool ProcessUsageService::leaseCheck() {
    const double now = m_sources.uptime();
    std::lock_guard lock(m_cacheLock);
    const bool active = NetworkProcessSamplingPolicy::leaseIsActive(m_networkLeaseExpiresAt, now);
    if (!active) {
        kind(BreakdownKind::network).loading = false;
        m_networkDeltaTracker.reset();
    }
    return active;
}

void ProcessUsageService::startLoopIfStopped() {
    int generation = 0;
    {
        std::lock_guard lock(m_networkSamplerLock);
        if (m_networkSamplerRunning)
            return;
        m_networkSamplerRunning = true;
        generation = ++m_networkSamplerGeneration;
    }
    schedule(generation, 0);
}

void ProcessUsageService::schedule(int generation, double delaySeconds) {
    {
        std::lock_guard lock(m_loopLock);
        m_pendingRun = std::pair{generation, std::chrono::steady_clock::now() +
                                                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(delaySeconds))};
    }
    m_loopWake.notify_all();
}

void ProcessUsageService::loop() {
    std::unique_lock lock(m_loopLock);
    for (;;) {
        if (m_quit)
            return;
        if (!m_pendingRun) {
            m_loopWake.wait(lock);
            continue;
        }
        const auto [generation, due] = *m_pendingRun;
        if (std::chrono::steady_clock::now() < due) {
            m_loopWake.wait_until(lock, due);
            continue;
        }
        m_pendingRun.reset();
        lock.unlock();
        runNetwork(generation);
        lock.lock();
    }
}

void ProcessUsageService::runNetwork(int generation) {
    const auto current = [this, generation] {
        std::lock_guard lock(m_networkSamplerLock);
        return m_networkSamplerRunning && m_networkSamplerGeneration == generation;
    };
    const auto stopLoop = [this, generation] {
        std::lock_guard lock(m_networkSamplerLock);
        if (m_networkSamplerGeneration == generation) {
            m_networkSamplerRunning = false;
            ++m_networkSamplerGeneration;
        }
    };
    if (!current())
        return;
    if (!leaseCheck()) {
        stopLoop();
        return;
    }
    const QList<NetworkProcessSample> samples = m_sources.networkSamples();
    if (!current())
        return;
    if (!leaseCheck()) {
        stopLoop();
        return;
    }
    publishNetworkSamples(samples);
    if (leaseCheck())
        schedule(generation, m_sources.networkSampleInterval);
    else
        stopLoop();
}

void ProcessUsageService::publishNetworkSamples(const QList<NetworkProcessSample>& samples) {
    QList<NetworkProcessSample> rates;
    {
        const double now = m_sources.uptime();
        std::lock_guard lock(m_cacheLock);
        const bool baseline = m_networkDeltaTracker.hasBaseline(now);
        rates = m_networkDeltaTracker.rates(samples, now);
        if (baseline)
            kind(BreakdownKind::network).loading = false;
    }
    QList<qint32> pids;
    for (const NetworkProcessSample& rate : rates)
        pids.append(rate.pid);
    const QHash<qint32, qint32> owners = rates.isEmpty() ? QHash<qint32, qint32>{} : m_sources.owners(pids);
    QList<ProcessUsage> rows;
    QHash<qint32, qsizetype> index;
    for (const NetworkProcessSample& rate : rates) {
        const qint32 owner = owners.value(rate.pid, rate.pid);
        const auto at = index.constFind(owner);
        if (at == index.constEnd()) {
            index.insert(owner, rows.size());
            rows.append({owner, rate.name, 0, rate.bytesIn, rate.bytesOut});
        } else {
            *rows[*at].networkDownBytesPerSec += rate.bytesIn;
            *rows[*at].networkUpBytesPerSec += rate.bytesOut;
        }
    }
    QList<ProcessUsage> kept;
    for (ProcessUsage& row : rows) {
        row.value = *row.networkDownBytesPerSec + *row.networkUpBytesPerSec;
        if (row.value <= 0)
            continue;
        row.name = m_sources.displayName(row.pid, row.name.isEmpty() ? pidName(row.pid) : row.name);
        kept.append(row);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.value > b.value; });

    const double now = m_sources.uptime();
    std::lock_guard lock(m_cacheLock);
    auto& cache = kind(BreakdownKind::network).cache;
    if (!kept.isEmpty())
        cache = CachedRows{kept.mid(0, maximumCachedRows), now};
    else if (!(cache && !cache->rows.isEmpty() && now - cache->updatedAt <= cacheFreshSeconds))
        cache = CachedRows{{}, now};
}

bool ProcessUsageService::canActivate(const ProcessUsage& row) const {
    return m_sources.canActivate && m_sources.canActivate(row.pid);
}

void ProcessUsageService::activate(const ProcessUsage& row) const {
    if (canActivate(row) && m_sources.activate)
        m_sources.activate(row.pid, row.name);
}
