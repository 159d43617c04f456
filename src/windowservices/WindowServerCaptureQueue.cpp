#include "windowservices/WindowServerCaptureQueue.h"

#include "platform/core/MainQueue.h"

#include <pthread.h>

bool WindowServerCaptureQueue::Request::isFinished() const {
    std::lock_guard lock(m_lock);
    return m_finished;
}

void WindowServerCaptureQueue::Request::finish(std::optional<std::shared_ptr<void>> value) {
    Completion completion;
    {
        std::lock_guard lock(m_lock);
        if (m_finished)
            return;
        m_finished = true;
        completion = std::move(m_completion);
        m_completion = nullptr;
    }
    // Never called with a lock held.
    if (completion)
        completion(std::move(value));
}

WindowServerCaptureQueue::WindowServerCaptureQueue() : m_worker([this] { run(); }) {}

WindowServerCaptureQueue::~WindowServerCaptureQueue() {
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

WindowServerCaptureQueue& WindowServerCaptureQueue::shared() {
    static WindowServerCaptureQueue queue;
    return queue;
}

int WindowServerCaptureQueue::pendingCount() const {
    std::lock_guard lock(m_lock);
    return m_pendingCount;
}

void WindowServerCaptureQueue::deliver(std::function<void()> fn) { platform::MainQueue::post(std::move(fn)); }

void WindowServerCaptureQueue::submit(bool waitingForOtherCaptures, const std::shared_ptr<Request>& request,
                                      std::function<std::shared_ptr<void>()> body) {
    if (request->isFinished())
        return;
    bool admitted = false;
    {
        std::lock_guard lock(m_lock);
        if (waitingForOtherCaptures || m_pendingCount == 0) {
            ++m_pendingCount;
            m_jobs.push_back({request, std::move(body)});
            admitted = true;
        }
    }
    if (admitted)
        m_wake.notify_one();
    else
        request->finish(std::nullopt); // another capture is pending: this caller gives up
}

void WindowServerCaptureQueue::run() {
    pthread_setname_np(pthread_self(), "window-capture");
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // A caller that was cancelled while the job waited is not captured for.
        std::shared_ptr<void> value;
        if (!job.request->isFinished())
            value = job.body();
        {
            std::lock_guard lock(m_lock);
            --m_pendingCount;
        }
        job.request->finish(value ? std::optional(value) : std::optional<std::shared_ptr<void>>(nullptr));
    }
}
