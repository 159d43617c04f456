#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform {

// Work that must not hold up the main thread (files, slow desktop services) runs on a queue of its
// own: one worker thread per queue, one item after another in the order queued. Results come back
// on the main thread's event loop.
//
// An Inline queue runs each item at once on the calling thread and hands its result back before
// run() returns: tests use it where they want every step to have happened when a call returns.
class SerialQueue {
public:
    enum class Mode { Thread, Inline };

    explicit SerialQueue(const QString& name, Mode mode = Mode::Thread);
    // Waits for the work queued so far, at most shutdownWaitMs(); work still running after that
    // (a service that never answers) is left to finish on its own thread and its result is dropped.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& name() const { return m_name; }
    Mode mode() const { return m_mode; }

    // How long the destructor waits; unlimited (-1) unless set.
    void setShutdownWaitMs(int ms) { m_shutdownWaitMs = ms; }
    int shutdownWaitMs() const { return m_shutdownWaitMs; }

    // Runs `work` on the queue and drops its result.
    void post(std::function<void()> work);

    // Runs `work()` on the queue, then `done(result)` on the main thread, unless `context` is gone
    // by then.
    template <class Work, class Done>
    void run(QObject* context, Work work, Done done) {
        using Value = std::invoke_result_t<Work&>;
        QPointer<QObject> guard(context);
        if (isShutDown())
            return;
        if (m_mode == Mode::Inline) {
            if constexpr (std::is_void_v<Value>) {
                work();
                if (guard)
                    done();
            } else {
                Value result = work();
                if (guard)
                    done(std::move(result));
            }
            return;
        }
        enqueue([guard, work = std::move(work), done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<Value>) {
                work();
                postToMain([guard, done = std::move(done)]() mutable {
                    if (guard)
                        done();
                });
            } else {
                auto result = std::make_shared<Value>(work());
                postToMain([guard, done = std::move(done), result]() mutable {
                    if (guard)
                        done(std::move(*result));
                });
            }
        });
    }

    // Runs `work()` after everything queued before it and waits for its result, at most
    // `timeoutMs`. None when it took longer: it still runs, and its result is dropped. Results of
    // run() that came back meanwhile wait for the event loop as usual.
    template <class Work>
    auto runAndWait(Work work, int timeoutMs) -> std::optional<std::invoke_result_t<Work&>> {
        using Value = std::invoke_result_t<Work&>;
        static_assert(!std::is_void_v<Value>, "runAndWait() hands back a result");
        if (isShutDown())
            return std::nullopt;
        if (m_mode == Mode::Inline)
            return work();
        auto slot = std::make_shared<std::optional<Value>>();
        const bool finished = enqueueAndWait([slot, work = std::move(work)]() mutable { slot->emplace(work()); },
                                             timeoutMs);
        if (!finished)
            return std::nullopt;
        return std::move(*slot);
    }

    // Waits until everything queued so far has run, at most `timeoutMs` (-1: no limit). False when
    // some of it had not.
    bool waitUntilIdle(int timeoutMs);

    // Drops the work that has not started, waits for the item in flight (at most shutdownWaitMs())
    // and ends the thread; work queued later is dropped. From any thread but the queue's own.
    void shutDown();
    bool isShutDown() const;

private:
    struct Worker;
    void enqueue(std::function<void()> job);
    void end(bool dropPending);
    // Queues `job` and waits until it has run; false after `timeoutMs` without that.
    bool enqueueAndWait(std::function<void()> job, int timeoutMs);
    static void postToMain(std::function<void()> fn);

    QString m_name;
    Mode m_mode;
    int m_shutdownWaitMs = -1;
    std::shared_ptr<Worker> m_worker;
    std::atomic<bool> m_shutDown{false};
};

} // namespace platform
