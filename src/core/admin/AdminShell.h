#pragma once

#include "platform/privileged/AdminAuthorization.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <mutex>

// Commands with administrator rights, through the desktop's authorization dialog. At most one
// request is in progress in the whole process: a request made meanwhile fails at once, without a
// second dialog. Commands are argument vectors; nothing of them is read as shell text.
class AdminShell {
public:
    // How long the dialog and the command together may take.
    static constexpr double timeout = 600;

    explicit AdminShell(platform::AdminAuthorization& authorization);
    AdminShell(const AdminShell&) = delete;
    AdminShell& operator=(const AdminShell&) = delete;

    // The process-wide instance over the platform's authorization service.
    static AdminShell& shared();

    // Whether the user authorized the command and it exited with 0. Blocks for as long as the
    // dialog and the command take; never call it on the main thread. `prompt` says why the
    // password is needed.
    bool runSync(const QStringList& argv, const QString& prompt);
    // Returns at once; runs the request on a thread of its own and calls `completion` there with
    // the outcome (not on the main thread).
    void run(const QStringList& argv, const QString& prompt, std::function<void(bool)> completion);

private:
    platform::AdminAuthorization& m_authorization;
    std::mutex m_promptLock;
    bool m_prompting = false;
};
