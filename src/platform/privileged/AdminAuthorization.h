#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace platform {

// Runs one command as the system administrator once the user has agreed in the desktop's
// authorization dialog. The application never sees a password.
class AdminAuthorization {
public:
    enum class Outcome {
        succeeded,     // authorized, and the command exited with 0
        failed,        // authorized, but the command failed
        dismissed,     // the user closed the dialog
        notAuthorized, // refused, or no dialog could be shown
        unavailable,   // no authorization service, or it did not end in time
    };

    // Runs a tool to its end and gives its exit status, -1 when it did not start or did not end in
    // time. The caller supplies it, so the dialog and the command stay within the caller's bounds.
    using ToolRunner = std::function<int(const QString& path, const QStringList& arguments)>;

    virtual ~AdminAuthorization() = default;

    // Blocks while the dialog is open and the command runs. `argv` starts with the command's
    // absolute path; `reason` explains the request where the dialog can show it.
    virtual Outcome run(const QStringList& argv, const QString& reason, const ToolRunner& runTool) = 0;
};

} // namespace platform
