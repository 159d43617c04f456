#pragma once

#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Every window picture of the application is taken here, one after the other, on one worker
// thread ("com.quorvelle.window-capture"). A caller either waits its turn or gives up at once
// while another capture is pending, and may cancel while it waits: its completion then comes at
// once with nothing, and a job whose turn comes after that is skipped. Completions run on the
// main thread, exactly once per capture, unless the context object went away first.
class WindowServerCaptureQueue {
public:
    // A capture in flight, for its caller to cancel.
    class Request {
    public:
        // Ends the wait now with nothing; a capture already running runs to its end unheard.
        void cancel() { finish(std::nullopt); }
        bool isFinished() const;

    private:
        friend class WindowServerCaptureQueue;
        using Completion = std::function<void(std::optional<std::shared_ptr<void>>)>;
        explicit Request(Completion completion) : m_completion(std::move(completion)) {}
        // Only the first call has an effect.
        void finish(std::optional<std::shared_ptr<void>> value);

        mutable std::mutex m_lock;
        bool m_finished = false;
        Completion m_completion;
    };

    WindowServerCaptureQueue();
    ~WindowServerCaptureQueue();
    WindowServerCaptureQueue(const WindowServerCaptureQueue&) = delete;
    WindowServerCaptureQueue& operator=(const WindowServerCaptureQueue&) = delete;

    // The queue every window-server capture of the application goes through.
    static WindowServerCaptureQueue& shared();

    // Runs `body` on the worker when its turn comes and hands its result to `completion` on the
    // main thread, as long as `context` still exists. With `waitingForOtherCaptures` false the
    // capture is given up (completion with nothing) when another one is queued or running.
    template <typename T>
    std::shared_ptr<Request> capture(bool waitingForOtherCaptures, std::function<std::optional<T>()> body,
                                     QObject* context, std::function<void(std::optional<T>)> completion) {
        QPointer<QObject> guard(context);
        auto request = std::shared_ptr<Request>(new Request([guard, completion](std::optional<std::shared_ptr<void>> value) {
            std::optional<T> result;
            if (value && *value)
                result = *std::static_pointer_cast<T>(*value);
            deliver([guard, completion, result] {
                if (guard)
                    completion(result);
            });
        }));
        submit(waitingForOtherCaptures, request, [body]() -> std::shared_ptr<void> {
            std::optional<T> value = body();
            return value ? std::make_shared<T>(std::move(*value)) : nullptr;
        });
        return request;
    }

    // Captures admitted whose job has not ended (waiting or running).
    int pendingCount() const;

private:
    void submit(bool waitingForOtherCaptures, const std::shared_ptr<Request>& request,
                std::function<std::shared_ptr<void>()> body);
    static void deliver(std::function<void()> fn);
    void run();

    struct Job {
        std::shared_ptr<Request> request;
        std::function<std::shared_ptr<void>()> body;
    };

    mutable std::mutex m_lock; // guards the count and the jobs
    std::condition_variable m_wake;
    int m_pendingCount = 0;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};
