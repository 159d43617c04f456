#include "core/process/BoundedProcessCancellation.h"

#include "core/process/BoundedProcessChild.h"

void BoundedProcessCancellation::cancel() {
    std::shared_ptr<BoundedProcessChild> process;
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return;
        m_cancelled = true;
        process = m_process;
    }
    // The run that owns the child sends the SIGKILL after its grace period.
    if (process)
        process->cancel();
}

bool BoundedProcessCancellation::isCancelled() const {
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}
