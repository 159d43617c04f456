#pragma once

#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"
#include "platform/pasteboard/Pasteboard.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The application's one way to the clipboard: work that may wait on another application runs on
// one serial queue, one job at a time, and its result comes back on the main thread. The timed
// entry answers the caller within its time-out even when the clipboard stalls, and still reports
// the late outcome for bookkeeping.
class GeneralPasteboardAccess {
public:
    using Now = std::function<double()>;
    // Runs an action on the main thread after a delay in seconds; answers a closure that cancels it.
    using ScheduleDeadline = std::function<std::function<void()>(double, std::function<void()>)>;
    using IsExpired = std::function<bool()>;

    static constexpr const char* defaultLabel = "Quorvelle.Pasteboard.general";

    // The defaults: the monotonic uptime clock and a main-loop timer.
    explicit GeneralPasteboardAccess(Pasteboard& pasteboard, const QString& label = QString::fromLatin1(defaultLabel),
                                     Now now = {}, ScheduleDeadline scheduleDeadline = {});
    ~GeneralPasteboardAccess();

    Pasteboard& pasteboard() const { return m_pasteboard; }
    SerialQueue& queue() { return m_queue; }

    void async(std::function<void()> work);
    // Puts `text` on the clipboard as plain UTF-8 text, on the queue.
    void writePlainText(const QString& text);

    template <class T> void async(std::function<T()> work, std::function<void(T)> then) {
        m_queue.post([work = std::move(work), then = std::move(then)]() mutable {
            auto result = std::make_shared<T>(work());
            MainQueue::post([then = std::move(then), result] { then(std::move(*result)); });
        });
    }

    // `then` is called once on the main thread: with the result when it is back before the
    // deadline, with none otherwise. `didFinish` is called once on the main thread after the work
    // has really ended (or was skipped), with its real result, before `then` when in time.
    template <class T>
    void async(double timeout, std::function<std::optional<T>(const IsExpired&)> work,
               std::function<void(std::optional<T>)> then, std::function<void(std::optional<T>)> didFinish = {}) {
        const double deadline = m_now() + timeout;
        auto delivery = std::make_shared<std::function<void(std::optional<T>)>>(std::move(then));
        auto complete = [delivery](std::optional<T> value) {
            // Whoever comes first decides; the other finds nothing to call.
            auto taken = std::move(*delivery);
            *delivery = nullptr;
            if (taken)
                taken(std::move(value));
        };
        auto cancel = std::make_shared<std::function<void()>>(m_scheduleDeadline(timeout, [complete] { complete(std::nullopt); }));
        const Now now = m_now;
        m_queue.post([deadline, now, work = std::move(work), didFinish = std::move(didFinish), complete, cancel]() mutable {
            const IsExpired isExpired = [deadline, now] { return deadline <= now(); };
            std::optional<T> result;
            if (!isExpired())
                result = work(isExpired);
            auto shared = std::make_shared<std::optional<T>>(std::move(result));
            MainQueue::post([shared, isExpired, didFinish = std::move(didFinish), complete, cancel]() mutable {
                if (*cancel)
                    (*cancel)();
                if (didFinish)
                    didFinish(*shared);
                complete(isExpired() ? std::nullopt : std::move(*shared));
            });
        });
    }

    // Waits until the work queued so far has run; for shutting down and for tests.
    bool waitUntilIdle(int timeoutMs) { return m_queue.waitUntilIdle(timeoutMs); }

private:
    Pasteboard& m_pasteboard;
    SerialQueue m_queue;
    Now m_now;
    ScheduleDeadline m_scheduleDeadline;
};

} // namespace platform
