#pragma once

#include <memory>
#include <mutex>

class BoundedProcessChild;

// A one-shot token through which another thread ends a run of the bounded runner. It guards one
// run at a time; once cancelled it stays cancelled and refuses every later run.
class BoundedProcessCancellation {
public:
    BoundedProcessCancellation() = default;
    BoundedProcessCancellation(const BoundedProcessCancellation&) = delete;
    BoundedProcessCancellation& operator=(const BoundedProcessCancellation&) = delete;

    // Any thread, any number of times: the running child (and its process group) gets SIGTERM
    // once, and SIGKILL half a second later if it is still there.
    void cancel();
    bool isCancelled() const;

private:
    friend class BoundedProcessRunnerAccess;

    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    std::shared_ptr<BoundedProcessChild> m_process;
};
