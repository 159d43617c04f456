#pragma once

#include "monitor/NetworkProcessSample.h"
#include "monitor/NetworkProcessSamplingPolicy.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <optional>

// Turns two consecutive readings of per-process byte totals into rates. Not thread-safe: each
// owner keeps its own and guards it.
class NetworkProcessDeltaTracker {
public:
    explicit NetworkProcessDeltaTracker(double maxGap = NetworkProcessSamplingPolicy::maxDeltaGap) : m_maxGap(maxGap) {}

    // Whether a reading at `now` would yield rates: the last one is earlier and at most maxGap old.
    bool hasBaseline(double now) const;
    // Rates of the processes present in both readings, in the order of `samples`; the reading
    // becomes the baseline in every case (an empty one clears it). A total that went down gives 0
    // for that direction; a pid listed twice counts with its last entry.
    QList<NetworkProcessSample> rates(const QList<NetworkProcessSample>& samples, double now);
    void reset();

    std::optional<double> previousAt() const { return m_previousAt; }
    const QHash<qint32, NetworkProcessSample>& previousByPID() const { return m_previousByPID; }

private:
    std::optional<double> m_previousAt;
    QHash<qint32, NetworkProcessSample> m_previousByPID;
    double m_maxGap;
};
