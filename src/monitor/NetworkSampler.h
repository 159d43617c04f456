#pragma once

#include "monitor/NetworkReadings.h"
#include "platform/core/SystemRoot.h"

#include <optional>

class NetworkSampler {
public:
    // One read of the kernel's interface counters (/proc/net/dev), summed over the interfaces
    // MetricFormat::includeNetworkInterface accepts; none when the table cannot be read or parsed.
    static std::optional<NetworkCounters> readCounters(
        const platform::SystemRoot& root = platform::SystemRoot::current());
};
