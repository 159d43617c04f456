#pragma once

#include "monitor/ProcessUsage.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <cstdint>
#include <optional>

// This machine's per-process figures for the app rankings, read from /proc.
namespace ProcessUsageReaders {

// CPU time (user + system) of every readable process, in nanoseconds.
QHash<qint32, std::uint64_t> cpuTimes(const platform::SystemRoot& root);

// GPU time of every process that holds a DRM device open, in nanoseconds: the drm-engine-*
// counters of its fdinfo, each DRM client counted once however many descriptors share it.
// Empty on a machine without DRM, or whose driver publishes no engine times.
QHash<qint32, std::uint64_t> gpuTimes(const platform::SystemRoot& root);

struct DRMClient {
    std::uint64_t id = 0;
    std::uint64_t engineNanoseconds = 0;
    bool operator==(const DRMClient&) const = default;
};
// The client id and the summed engine times of one fdinfo text; none without a client id.
std::optional<DRMClient> parseDRMFdinfo(const QByteArray& text);

// The processes with the most resident memory, biggest first, at most `maxRows`: the resident
// size of statm, replaced by anonymous resident memory plus swap (what the process itself holds,
// close to what desktop system monitors call its memory) where that is known and not 0. None when
// /proc cannot be listed.
std::optional<QList<ProcessUsage>> memoryRows(const platform::SystemRoot& root, int maxRows);
// RssAnon + VmSwap of a status text, in bytes; 0 when neither is there.
std::uint64_t anonymousFootprint(const QByteArray& statusText);

// The owning app of each process: the nearest of it and its ancestors whose pid shows windows,
// else the process itself. Kept per process and start time (a reused pid is looked up anew) for as
// long as the same processes show windows. Not thread-safe.
class Owners {
public:
    explicit Owners(platform::SystemRoot root) : m_root(std::move(root)) {}
    QHash<qint32, qint32> resolve(const QList<qint32>& pids, const QSet<qint32>& windowPids);

private:
    struct Cached {
        std::uint64_t startTicks = 0;
        qint32 owner = 0;
    };
    platform::SystemRoot m_root;
    QSet<qint32> m_windowPids;
    QHash<qint32, Cached> m_cache;
};

} // namespace ProcessUsageReaders
