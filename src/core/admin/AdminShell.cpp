#include "core/admin/AdminShell.h"

#include "core/process/BoundedProcessRunner.h"
#include "platform/Platform.h"

#include <QtCore/QLoggingCategory>
#include <thread>

Q_LOGGING_CATEGORY(lcAdmin, "quorvelle.admin")

AdminShell::AdminShell(platform::AdminAuthorization& authorization) : m_authorization(authorization) {}

AdminShell& AdminShell::shared() {
    static AdminShell shell(platform::Platform::shared().adminAuthorization());
    return shell;
}

bool AdminShell::runSync(const QStringList& argv, const QString& prompt) {
    {
        std::lock_guard lock(m_promptLock);
        if (m_prompting) {
            qCInfo(lcAdmin) << "an administrator request is already in progress";
            return false;
        }
        m_prompting = true;
    }
    const auto runTool = [](const QString& path, const QStringList& arguments) {
        // The output is of no use to anyone; it is read only so the tool never stalls.
        return BoundedProcessRunner::run(path, arguments, timeout, 4 * 1024 * 1024).status;
    };
    const auto outcome = m_authorization.run(argv, prompt, runTool);
    if (outcome != platform::AdminAuthorization::Outcome::succeeded)
        qCInfo(lcAdmin) << "administrator request ended without success:" << static_cast<int>(outcome);
    std::lock_guard lock(m_promptLock);
    m_prompting = false;
    return outcome == platform::AdminAuthorization::Outcome::succeeded;
}

void AdminShell::run(const QStringList& argv, const QString& prompt, std::function<void(bool)> completion) {
    std::thread([this, argv, prompt, completion = std::move(completion)] {
        const bool ok = runSync(argv, prompt);
        if (completion)
            completion(ok);
    }).detach();
}
