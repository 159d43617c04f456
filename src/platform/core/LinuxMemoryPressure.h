#pragma once

#include "platform/core/MemoryPressure.h"
#include "platform/core/SystemRoot.h"

class QSocketNotifier;

namespace platform {

// Memory pressure from the kernel's pressure stall information: a trigger on
// /proc/pressure/memory that fires when every runnable task waited for memory for a tenth of a
// two-second window (the "full" line), which is when the system starts to thrash; a window of
// whole two seconds is what the kernel grants processes without privileges. Without PSI (an
// older kernel, a container that hides it) it says so once in the log and never warns.
class LinuxMemoryPressure final : public MemoryPressure {
    Q_OBJECT
public:
    // The trigger as the kernel takes it: stall and window in microseconds.
    static constexpr const char* criticalTrigger = "full 200000 2000000";

    explicit LinuxMemoryPressure(const SystemRoot& root = SystemRoot::current(), QObject* parent = nullptr);
    ~LinuxMemoryPressure() override;

    bool isWatching() const override { return m_notifier != nullptr; }

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
