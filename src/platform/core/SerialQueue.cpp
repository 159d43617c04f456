#include "platform/core/SerialQueue.h"

#include "platform/core/MainQueue.h"

#include <pthread.h>

namespace platform {

SerialQueue::SerialQueue(QString label) : SerialQueue(std::move(label), false) {}

SerialQueue::SerialQueue(QString label, bool synchronous) : m_label(std::move(label)), m_synchronous(synchronous) {}

std::unique_ptr<SerialQueue> SerialQueue::synchronous(QString label) {
    return std::unique_ptr<SerialQueue>(new SerialQueue(std::move(label), true));
}

SerialQueue::~SerialQueue() { shutDown(); }

void SerialQueue::async(std::function<void()> work) {
    if (m_synchronous) {
        if (!isShutDown())
            work();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return;
        m_work.push_back(std::move(work));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void SerialQueue::shutDown() {
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_work.clear();
        thread = std::move(m_thread);
    }
    m_wake.notify_one();
    if (thread.joinable())
        thread.join();
}

bool SerialQueue::isShutDown() const {
    std::lock_guard lock(m_mutex);
    return m_stopped;
}

void SerialQueue::run() {
    // The kernel keeps 15 characters of a thread's name: the label's last part.
    pthread_setname_np(pthread_self(), m_label.section(QLatin1Char('.'), -1).left(15).toLocal8Bit().constData());
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopped || !m_work.empty(); });
            if (m_stopped)
                return;
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        work();
    }
}

void SerialQueue::postToMain(std::function<void()> fn) { MainQueue::post(std::move(fn)); }

} // namespace platform
