#include "monitor/NetworkProcessDeltaTracker.h"

bool NetworkProcessDeltaTracker::hasBaseline(double now) const {
    return m_previousAt && now > *m_previousAt && now - *m_previousAt <= m_maxGap;
}

QList<NetworkProcessSample> NetworkProcessDeltaTracker::rates(const QList<NetworkProcessSample>& samples, double now) {
    QList<NetworkProcessSample> out;
    if (hasBaseline(now) && !samples.isEmpty()) {
        const double elapsed = now - *m_previousAt;
        for (const NetworkProcessSample& sample : samples) {
            const auto previous = m_previousByPID.constFind(sample.pid);
            if (previous == m_previousByPID.constEnd())
                continue;
            const double in = sample.bytesIn < previous->bytesIn ? 0 : (sample.bytesIn - previous->bytesIn) / elapsed;
            const double out_ = sample.bytesOut < previous->bytesOut ? 0 : (sample.bytesOut - previous->bytesOut) / elapsed;
            if (in > 0 || out_ > 0)
                out.append({sample.pid, sample.name, in, out_});
        }
    }
    m_previousAt = now;
    m_previousByPID.clear();
    for (const NetworkProcessSample& sample : samples)
        m_previousByPID.insert(sample.pid, sample);
    return out;
}

void NetworkProcessDeltaTracker::reset() {
    m_previousAt.reset();
    m_previousByPID.clear();
}
