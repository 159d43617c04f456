#include "app/hud/QuickToolCountdownModel.h"

#include "capture/ScreenshotSupport.h"

QuickToolCountdownModel::QuickToolCountdownModel(platform::Clock& clock, int value, QObject* parent)
    : QObject(parent), m_clock(clock), m_value(value), m_start(clock.uptime()) {
    m_timer = m_clock.schedule(frameInterval, [this] { tick(); }, {.repeating = true});
}

QuickToolCountdownModel::~QuickToolCountdownModel() {
    if (m_timer)
        m_clock.cancel(m_timer);
}

void QuickToolCountdownModel::tick() {
    const double progress = ScreenshotSupport::countdownRingProgress(m_clock.uptime() - m_start);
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
