#include "platform/core/Paths.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/PrivateFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace platform::Paths {

namespace {
QString fromEnvironment(const char* name, const QString& fallbackBelowHome) {
    const QString value = qEnvironmentVariable(name);
    // The base-directory rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(home() + QLatin1Char('/') + fallbackBelowHome);
}

// The session's runtime folder, or why it cannot be used.
Result<QString, QString> sessionRuntimeDirectory() {
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (value.isEmpty())
        return Result<QString, QString>::failure(QStringLiteral("XDG_RUNTIME_DIR is not set"));
    if (Status<QString> checked = PrivateFolder::check(value); !checked)
        return Result<QString, QString>::failure(QStringLiteral("XDG_RUNTIME_DIR cannot be used: ") + checked.error());
    return QDir::cleanPath(value);
}

QString fallbackRuntimeDirectory() {
    return QDir::tempPath() + QStringLiteral("/quorvelle-runtime-%1").arg(::geteuid());
}

QString belowWithIdentifier(const QString& base, const QString& suffix = {}) {
    const QString id = Bundle::main().bundleIdentifier();
    if (id.isEmpty())
        return {};
    return base + QLatin1Char('/') + id + suffix;
}
} // namespace

QString home() {
    const QString value = qEnvironmentVariable("HOME");
    if (!value.isEmpty())
        return QDir::cleanPath(value);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return QDir::cleanPath(QString::fromLocal8Bit(pw->pw_dir));
    return QStringLiteral("/");
}

QString configHome() { return fromEnvironment("XDG_CONFIG_HOME", QStringLiteral(".config")); }
QString dataHome() { return fromEnvironment("XDG_DATA_HOME", QStringLiteral(".local/share")); }
QString cacheHome() { return fromEnvironment("XDG_CACHE_HOME", QStringLiteral(".cache")); }
QString stateHome() { return fromEnvironment("XDG_STATE_HOME", QStringLiteral(".local/state")); }

QString runtimeDirectory() {
    const auto session = sessionRuntimeDirectory();
    return session ? session.value() : fallbackRuntimeDirectory();
}

Result<QString, QString> makeRuntimeDirectory() {
    const auto session = sessionRuntimeDirectory();
    if (session)
        return session.value();
    qCInfo(lcPlatform).noquote() << session.error() << "- using a private folder in the temporary folder";
    return PrivateFolder::make(fallbackRuntimeDirectory());
}

QString instanceLockFile() {
    const QString id = Bundle::main().bundleIdentifier();
    return runtimeDirectory() + QLatin1Char('/') + (id.isEmpty() ? QStringLiteral("quorvelle") : id) +
           QStringLiteral(".lock");
}

QString applicationSupport() { return belowWithIdentifier(dataHome()); }
QString caches() { return belowWithIdentifier(cacheHome()); }
QString preferencesFile() { return belowWithIdentifier(configHome(), QStringLiteral(".plist")); }

} // namespace platform::Paths
