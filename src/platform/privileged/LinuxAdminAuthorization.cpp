#include "platform/privileged/LinuxAdminAuthorization.h"

#include <QtCore/QFile>
#include <unistd.h>

namespace platform {

LinuxAdminAuthorization::LinuxAdminAuthorization(QString pkexecPath) : m_pkexec(std::move(pkexecPath)) {}

AdminAuthorization::Outcome LinuxAdminAuthorization::run(const QStringList& argv, const QString& reason,
                                                         const ToolRunner& runTool) {
    if (argv.isEmpty() || !argv.first().startsWith(QLatin1Char('/')))
        return Outcome::failed;
    if (::access(QFile::encodeName(m_pkexec).constData(), X_OK) != 0)
        return Outcome::unavailable;
    // Without a desktop agent pkexec would otherwise ask on a terminal nobody watches.
    QStringList arguments{QStringLiteral("--disable-internal-agent"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                          QStringLiteral("exec \"$@\""), reason};
    arguments += argv;
    switch (runTool(m_pkexec, arguments)) {
    case 0: return Outcome::succeeded;
    case -1: return Outcome::unavailable;
    case dismissedStatus: return Outcome::dismissed;
    case notAuthorizedStatus: return Outcome::notAuthorized;
    default: return Outcome::failed;
    }
}

} // namespace platform
