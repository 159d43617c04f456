#pragma once

#include "platform/core/MemoryPressure.h"

namespace platform {

// Memory pressure a test raises; it can also be made a source that never warns.
class SimMemoryPressure final : public MemoryPressure {
    Q_OBJECT
public:
    explicit SimMemoryPressure(bool watching = true, QObject* parent = nullptr)
        : MemoryPressure(parent), m_watching(watching) {}

    bool isWatching() const override { return m_watching; }
    // The system runs critically short now: every watcher is told at once.
    void raiseCritical() {
        if (m_watching)
            Q_EMIT critical();
    }

private:
    bool m_watching;
};

} // namespace platform
