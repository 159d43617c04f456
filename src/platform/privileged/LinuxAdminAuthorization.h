#pragma once

#include "platform/privileged/AdminAuthorization.h"

namespace platform {

// pkexec (polkit): the desktop's authentication agent asks for the password. pkexec takes no text
// of its own, and the agent shows the command line it runs; so the command is started through a
// constant `/bin/sh -c 'exec "$@"'` whose process name ($0) is the reason, which puts the reason
// into the line the agent shows. No part of the command is ever read as shell text.
class LinuxAdminAuthorization final : public AdminAuthorization {
public:
    explicit LinuxAdminAuthorization(QString pkexecPath = QStringLiteral("/usr/bin/pkexec"));

    Outcome run(const QStringList& argv, const QString& reason, const ToolRunner& runTool) override;

    // pkexec's exit codes for a dismissed dialog and for a refusal (no agent included).
    static constexpr int dismissedStatus = 126;
    static constexpr int notAuthorizedStatus = 127;

private:
    QString m_pkexec;
};

} // namespace platform
