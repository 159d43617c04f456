#pragma once

#include "platform/core/SystemRoot.h"

#include <cstdint>
#include <optional>

// Bytes received and sent, summed over the interfaces that carry the machine's own traffic.
struct NetworkCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;

    bool operator==(const NetworkCounters&) const = default;
};

class NetworkSampler {
public:
    // One read of the kernel's interface counters (/proc/net/dev), summed over the interfaces
    // MetricFormat::includeNetworkInterface accepts; none when the table cannot be read or parsed.
    static std::optional<NetworkCounters> readCounters(
        const platform::SystemRoot& root = platform::SystemRoot::current());
};
