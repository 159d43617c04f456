#pragma once

#include "platform/privileged/AdminAuthorization.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BoundedProcessCancellation;

// Commands with administrator rights, through the desktop's authorization dialog. At most one
// request is in progress in the whole process: a request made meanwhile fails at once, without a
// second dialog. Commands are argument vectors; nothing of them is read as shell text.
//
// A request can be ended from outside: shutdown() (the application's quit) closes the dialog of the
// request in progress, makes a later "yes" run nothing, refuses new requests and waits for the
// request's thread, so that nothing of this object is used once it is gone.
class AdminShell {
public:
    // How long the dialog and the command together may take.
    static constexpr double timeout = 600;

    explicit AdminShell(platform::AdminAuthorization& authorization);
    ~AdminShell();
    AdminShell(const AdminShell&) = delete;
    AdminShell& operator=(const AdminShell&) = delete;

    // The process-wide instance over the platform's authorization service.
    static AdminShell& shared();
    // shutdown() of the process-wide instance, when there is one.
    static void shutdownShared();

    // Whether the user authorized the command and it exited with 0. Blocks for as long as the
    // dialog and the command take; never call it on the main thread. `prompt` says why the
    // password is needed.
    bool runSync(const QStringList& argv, const QString& prompt);
    // Returns at once; runs the request on a thread of its own and calls `completion` there with
    // the outcome (not on the main thread).
    void run(const QStringList& argv, const QString& prompt, std::function<void(bool)> completion);

    void shutdown();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void joinFinished();

    platform::AdminAuthorization& m_authorization;
    std::mutex m_promptLock;
    bool m_prompting = false;
    bool m_shutDown = false;
    // The request in progress can be ended through this.
    std::shared_ptr<BoundedProcessCancellation> m_cancellation;
    std::mutex m_workersLock;
    std::vector<Worker> m_workers;
};
