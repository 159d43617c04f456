#pragma once

#include <QtCore/QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// Work that must not block the main thread, run in order on one worker thread of its own.
// Results go back to the main thread through MainQueue. The synchronous kind runs each job
// and its completion at once on the caller's thread: tests drive it step by step.
class SerialQueue {
public:
    // A queue with its own worker thread, named after `label` (the thread starts on first use).
    explicit SerialQueue(QString label);
    static std::unique_ptr<SerialQueue> synchronous(QString label);
    // Shuts the queue down (see shutDown).
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    QString label() const { return m_label; }
    bool isSynchronous() const { return m_synchronous; }

    // Runs `work` after everything posted before it. Dropped once the queue is shut down.
    void async(std::function<void()> work);
    // Runs `work` on the queue, then `completion` with its result on the main thread (at once,
    // on the caller's thread, for a synchronous queue).
    template <typename T>
    void async(std::function<T()> work, std::function<void(T)> completion);

    // Drops the work that has not started, waits for the job in flight and ends the thread.
    // Later work is dropped. Call it from any thread but the queue's own.
    void shutDown();
    // From the start of shutDown() on.
    bool isShutDown() const;

private:
    SerialQueue(QString label, bool synchronous);
    void run();
    static void postToMain(std::function<void()> fn);

    const QString m_label;
    const bool m_synchronous;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    std::thread m_thread;
    bool m_stopped = false;
};

template <typename T>
void SerialQueue::async(std::function<T()> work, std::function<void(T)> completion) {
    if (m_synchronous) {
        if (isShutDown())
            return;
        T result = work();
        completion(std::move(result));
        return;
    }
    async([work = std::move(work), completion = std::move(completion)]() mutable {
        auto result = std::make_shared<T>(work());
        postToMain([completion = std::move(completion), result] { completion(std::move(*result)); });
    });
}

} // namespace platform
