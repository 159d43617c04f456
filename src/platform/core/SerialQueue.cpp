#include "platform/core/SerialQueue.h"

#include "platform/core/MainQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace platform {

// Shared with the thread, so that a thread left running at shutdown still has its state.
struct SerialQueue::Worker {
    std::mutex mutex;
    std::condition_variable wake;     // work arrived, or the queue ends
    std::condition_variable progress; // an item finished
    std::deque<std::function<void()>> jobs;
    quint64 queued = 0;
    quint64 finished = 0;
    bool ending = false;
    std::thread thread;

    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return ending || !jobs.empty(); });
                if (jobs.empty())
                    return; // ending, and nothing left
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
            job = nullptr; // what it captured goes on this thread, before anyone hears it finished
            {
                std::lock_guard lock(mutex);
                ++finished;
            }
            progress.notify_all();
        }
    }

    // Waits until `ticket` items have finished; false after `timeoutMs` (-1: no limit).
    bool waitFor(quint64 ticket, int timeoutMs) {
        std::unique_lock lock(mutex);
        const auto done = [&] { return finished >= ticket; };
        if (timeoutMs < 0) {
            progress.wait(lock, done);
            return true;
        }
        return progress.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    }
};

SerialQueue::SerialQueue(const QString& name, Mode mode) : m_name(name), m_mode(mode) {
    if (m_mode == Mode::Inline)
        return;
    m_worker = std::make_shared<Worker>();
    m_worker->thread = std::thread([worker = m_worker, threadName = name.left(15).toUtf8()] {
        pthread_setname_np(pthread_self(), threadName.constData());
        worker->loop();
    });
}

SerialQueue::~SerialQueue() { end(false); }

void SerialQueue::shutDown() { end(true); }

bool SerialQueue::isShutDown() const { return m_shutDown; }

void SerialQueue::end(bool dropPending) {
    if (m_shutDown.exchange(true) || !m_worker)
        return;
    quint64 ticket = 0;
    {
        std::lock_guard lock(m_worker->mutex);
        if (dropPending) {
            // Dropped items count as finished, so waits already counting on them return.
            m_worker->finished += m_worker->jobs.size();
            m_worker->jobs.clear();
        }
        ticket = m_worker->queued;
        m_worker->ending = true;
    }
    m_worker->wake.notify_all();
    m_worker->progress.notify_all();
    if (m_worker->waitFor(ticket, m_shutdownWaitMs))
        m_worker->thread.join();
    else
        m_worker->thread.detach(); // stuck in a call that does not return; it ends with the process
}

void SerialQueue::post(std::function<void()> work) {
    if (isShutDown())
        return;
    if (m_mode == Mode::Inline) {
        work();
        return;
    }
    enqueue(std::move(work));
}

void SerialQueue::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->jobs.push_back(std::move(job));
        ++m_worker->queued;
    }
    m_worker->wake.notify_one();
}

bool SerialQueue::enqueueAndWait(std::function<void()> job, int timeoutMs) {
    quint64 ticket = 0;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->jobs.push_back(std::move(job));
        ticket = ++m_worker->queued;
    }
    m_worker->wake.notify_one();
    return m_worker->waitFor(ticket, timeoutMs);
}

bool SerialQueue::waitUntilIdle(int timeoutMs) {
    if (!m_worker)
        return true;
    quint64 ticket = 0;
    {
        std::lock_guard lock(m_worker->mutex);
        ticket = m_worker->queued;
    }
    return m_worker->waitFor(ticket, timeoutMs);
}

void SerialQueue::postToMain(std::function<void()> fn) { MainQueue::post(std::move(fn)); }

} // namespace platform
