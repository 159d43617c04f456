#pragma once

#include "monitor/DiskReadings.h"

#include <QtCore/QString>
#include <cstdint>

// Shared arithmetic of the monitor's readings: memory figures from page counts, rates from
// counter deltas and the interface filter. Pure; callable from any thread.
namespace MetricFormat {

// The four memory figures, in bytes. Each is 0 when the total or the page size is 0 or when the
// arithmetic would overflow, and never above the total.
std::uint64_t memoryUsed(std::uint64_t totalBytes, std::uint64_t appBytes, std::uint64_t pageSize,
                         std::uint64_t wiredPages, std::uint64_t compressorPages, std::uint64_t tagStoragePages);
// 0 when more pages are purgeable than internal.
std::uint64_t appMemory(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t internalPages,
                        std::uint64_t purgeablePages);
std::uint64_t cachedFiles(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t fileBackedPages);
std::uint64_t compressedMemory(std::uint64_t totalBytes, std::uint64_t pageSize, std::uint64_t compressorPages);

struct DiskSpeed {
    double read = 0;
    double write = 0;
};
// Bytes per second between two counter readings; a counter that went backwards gives 0, and a
// gap that is not positive gives 0 for both.
DiskSpeed diskSpeed(const DiskIOCounters& previous, const DiskIOCounters& current, double elapsed);

// Whether an interface's traffic counts as the machine's own network traffic: false for loopback
// and for interfaces that carry traffic already counted on a physical one (tunnels, bridges,
// virtual-machine and container links, bonds, VLANs).
bool includeNetworkInterface(const QString& name);

} // namespace MetricFormat
