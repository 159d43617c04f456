#pragma once

#include "platform/core/SerialQueue.h"
#include "platform/core/SystemRoot.h"

#include <QtCore/QMutex>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

// The battery's maximum capacity today as a percentage of its design capacity, read in the
// background at most every half hour of uptime. It takes precedence over the health the power
// sampler works out itself.
class MaxCapacityProbe {
public:
    static constexpr double interval = 1800;

    // `uptime`: seconds since boot; the probe runs on `queue`.
    MaxCapacityProbe(platform::SystemRoot root, std::function<double()> uptime,
                     platform::SerialQueue::Mode queueMode = platform::SerialQueue::Mode::Thread);
    // On this machine's root and the platform's clock.
    static MaxCapacityProbe& shared();

    // The last probe's result; any thread.
    std::optional<int> percent() const;
    // Starts a probe unless one runs or the last one started less than `interval` ago; any thread,
    // never waits for the probe.
    void refreshIfStale();
    // Waits for a probe in flight (tests).
    bool waitUntilIdle(int timeoutMs) { return m_queue->waitUntilIdle(timeoutMs); }

    // The first system battery's full capacity (energy_full, else charge_full) over its design
    // capacity, × 100 rounded; only 1...100 counts.
    static std::optional<int> percent(const platform::SystemRoot& root);

private:
    platform::SystemRoot m_root;
    std::function<double()> m_uptime;
    mutable QMutex m_mutex;
    std::optional<int> m_cached;
    double m_lastRefresh = std::numeric_limits<double>::lowest();
    bool m_running = false;
    std::unique_ptr<platform::SerialQueue> m_queue;
};
