#include "core/admin/AdminShell.h"

#include "core/process/BoundedProcessCancellation.h"
#include "core/process/BoundedProcessRunner.h"
#include "platform/Platform.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcAdmin, "quorvelle.admin")

namespace {
std::atomic<AdminShell*> g_shared{nullptr};
} // namespace

AdminShell::AdminShell(platform::AdminAuthorization& authorization) : m_authorization(authorization) {}

AdminShell::~AdminShell() { shutdown(); }

AdminShell& AdminShell::shared() {
    static AdminShell shell(platform::Platform::shared().adminAuthorization());
    g_shared = &shell;
    return shell;
}

void AdminShell::shutdownShared() {
    if (AdminShell* shell = g_shared.load())
        shell->shutdown();
}

bool AdminShell::runSync(const QStringList& argv, const QString& prompt) {
    auto cancellation = std::make_shared<BoundedProcessCancellation>();
    {
        std::lock_guard lock(m_promptLock);
        if (m_shutDown) {
            qCInfo(lcAdmin) << "administrator request refused: the application is quitting";
            return false;
        }
        if (m_prompting) {
            qCInfo(lcAdmin) << "an administrator request is already in progress";
            return false;
        }
        m_prompting = true;
        m_cancellation = cancellation;
    }
    // Once cancelled, the token refuses every later run: a "yes" given after that starts nothing.
    const auto runTool = [cancellation](const QString& path, const QStringList& arguments) {
        // The output is of no use to anyone; it is read only so the tool never stalls.
        return BoundedProcessRunner::run(path, arguments, timeout, 4 * 1024 * 1024, cancellation.get()).status;
    };
    const auto outcome = m_authorization.run(argv, prompt, runTool);
    if (outcome != platform::AdminAuthorization::Outcome::succeeded)
        qCInfo(lcAdmin) << "administrator request ended without success:" << static_cast<int>(outcome);
    std::lock_guard lock(m_promptLock);
    m_prompting = false;
    m_cancellation.reset();
    return outcome == platform::AdminAuthorization::Outcome::succeeded;
}

void AdminShell::run(const QStringList& argv, const QString& prompt, std::function<void(bool)> completion) {
    joinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, argv, prompt, completion = std::move(completion), finished] {
        const bool ok = runSync(argv, prompt);
        if (completion)
            completion(ok);
        *finished = true;
    });
    std::lock_guard lock(m_workersLock);
    m_workers.push_back(Worker{std::move(thread), std::move(finished)});
}

void AdminShell::joinFinished() {
    std::lock_guard lock(m_workersLock);
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (*it->finished) {
            it->thread.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void AdminShell::shutdown() {
    {
        std::lock_guard lock(m_promptLock);
        m_shutDown = true;
        // The dialog's process and its group end: the dialog closes, and nothing runs after it.
        if (m_cancellation)
            m_cancellation->cancel();
    }
    std::vector<Worker> workers;
    {
        std::lock_guard lock(m_workersLock);
        workers.swap(m_workers);
    }
    for (Worker& worker : workers)
        worker.thread.join();
}
