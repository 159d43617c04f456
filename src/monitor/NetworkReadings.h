#pragma once

#include <cstdint>
#include <optional>

// Bytes received and sent, summed over the interfaces that carry the machine's own traffic.
struct NetworkCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;

    bool operator==(const NetworkCounters&) const = default;
};

// One network sample: the rates since the previous sample (both or neither) and the bytes moved
// since the sampler began.
struct NetworkReading {
    std::optional<double> downBytesPerSec;
    std::optional<double> upBytesPerSec;
    std::uint64_t totalDown = 0;
    std::uint64_t totalUp = 0;

    bool operator==(const NetworkReading&) const = default;
};
