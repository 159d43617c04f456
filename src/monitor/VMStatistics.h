#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <cstdint>
#include <optional>

// The kernel's memory accounting as page counts, in the categories the monitor's memory figures are
// built from.
struct VMStatisticsSnapshot {
    std::uint64_t wiredPages = 0;
    std::uint64_t purgeablePages = 0;
    std::uint64_t compressorPages = 0;
    // File-backed pages.
    std::uint64_t externalPages = 0;
    // Anonymous pages.
    std::uint64_t internalPages = 0;
    std::uint64_t tagStoragePages = 0;

    bool operator==(const VMStatisticsSnapshot&) const = default;
};

// Builds the snapshot from /proc/meminfo and the zram devices in /sys/block.
//
// How Linux's figures map onto the categories, chosen so that app + wired + compressed equals the
// "used" column of free(1) (MemTotal − MemAvailable):
// - internal (app) = AnonPages + Shmem: process memory plus tmpfs and shared memory, which the
//   kernel cannot drop either;
// - purgeable = 0: Linux does not publish how much memory is marked discardable (MADV_FREE);
// - compressor = Zswap + the zram devices' mem_used_total: RAM holding compressed pages;
// - wired = MemTotal − MemAvailable − app − compressor, floored at 0: what the kernel keeps for
//   itself and would not give back (unreclaimable slab, stacks, page tables, reserves). Kernels
//   without MemAvailable give SUnreclaim + KernelStack + PageTables + SecPageTables instead;
// - external (cached files) = Buffers + Cached − Shmem + SReclaimable: free(1)'s buff/cache
//   without shared memory, which is counted as app memory;
// - tag storage = 0: Linux has no such pages.
namespace VMStatisticsDecoder {

// The lines of /proc/meminfo by name ("MemTotal" → 16318412): the figure in kB, or none when the
// line is not of the form "Name: <digits> kB" (counts such as HugePages_Total are none too).
using MeminfoFields = QHash<QByteArray, std::optional<std::uint64_t>>;
MeminfoFields parseMeminfo(const QByteArray& text);

// None when MemTotal, AnonPages, Buffers or Cached is missing, a figure that is used is malformed
// or overflows, or pageSize is 0. Other missing lines count as 0.
std::optional<VMStatisticsSnapshot> decode(const MeminfoFields& meminfo, std::uint64_t zramBytes,
                                           std::uint64_t pageSize);

// RAM used by the zram devices, in bytes (0 without any).
std::uint64_t zramBytes(const platform::SystemRoot& root);

// The page size of this machine (sysconf).
std::uint64_t kernelPageSize();

// `pages` when the machine can hold that many pages, else 0.
std::uint64_t validatedTagStoragePages(std::uint64_t pages, std::uint64_t totalBytes, std::uint64_t pageSize);

} // namespace VMStatisticsDecoder
