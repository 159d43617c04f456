#pragma once

#include "monitor/NetworkProcessDeltaTracker.h"
#include "monitor/NetworkReadings.h"
#include "platform/core/SystemRoot.h"

#include <functional>
#include <optional>
#include <utility>

// Watches for an inbound counter that stands still while the outbound one grows; once that is
// confirmed, the download rate comes from per-process traffic instead.
struct NetworkCounterFallback {
    bool isActive = false;
    int missingInboundSamples = 0;

    struct Decision {
        bool sampleProcesses = false;
        bool useProcessDownload = false;
        bool operator==(const Decision&) const = default;
    };
    Decision observe(const NetworkCounters& previous, const NetworkCounters& current);
    void reset() { *this = {}; }
};

// The download and upload rates and the totals since creation, from the interface counters. Only
// touched on the monitor's sampling queue.
class NetworkSampler {
public:
    using CounterReader = std::function<std::optional<NetworkCounters>()>;
    using ProcessReader = std::function<std::optional<QList<NetworkProcessSample>>()>;

    // Empty readers stand for the defaults: readCounters() and the external per-process reading.
    explicit NetworkSampler(CounterReader counterReader = {}, ProcessReader processReader = {});

    // `now` is the system uptime; rates are absent on the first sample, after more than 10 s
    // without one and when the clock did not advance.
    NetworkReading sample(double now);

    // One read of the kernel's interface counters (/proc/net/dev), summed over the interfaces
    // MetricFormat::includeNetworkInterface accepts; none when the table cannot be read or parsed.
    static std::optional<NetworkCounters> readCounters(
        const platform::SystemRoot& root = platform::SystemRoot::current());

    // Readings further apart than this count no traffic and give no rates.
    static constexpr double maximumGap = 10;

private:
    std::optional<std::pair<NetworkCounters, double>> m_previous;
    std::uint64_t m_totalDown = 0;
    std::uint64_t m_totalUp = 0;
    NetworkCounterFallback m_counterFallback;
    NetworkProcessDeltaTracker m_processDeltaTracker{30};
    CounterReader m_counterReader;
    ProcessReader m_processReader;
};
