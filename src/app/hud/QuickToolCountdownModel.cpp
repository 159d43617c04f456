#include "app/hud/QuickToolCountdownModel.h"

#include <algorithm>
#include <cmath>

QuickToolCountdownModel::QuickToolCountdownModel(platform::Clock& clock, int value, QObject* parent)
    : QObject(parent), m_clock(clock), m_value(value), m_start(clock.uptime()) {
    m_timer = m_clock.schedule(frameInterval, [this] { tick(); }, {.repeating = true});
}

QuickToolCountdownModel::~QuickToolCountdownModel() {
    if (m_timer)
        m_clock.cancel(m_timer);
}

double QuickToolCountdownModel::ringProgress(double elapsed, double duration) {
    if (!std::isfinite(elapsed) || !std::isfinite(duration) || duration <= 0)
        return 0;
    const double ratio = elapsed / duration;
    if (ratio <= 0)
        return 1;
    return 1 - std::min(ratio, 1.0);
}

void QuickToolCountdownModel::tick() {
    const double progress = ringProgress(m_clock.uptime() - m_start);
    if (progress != m_progress) {
        m_progress = progress;
        Q_EMIT progressChanged();
    }
    // An empty ring stays empty: no more frames are needed.
    if (progress <= 0 && m_timer) {
        m_clock.cancel(m_timer);
        m_timer = 0;
    }
}
