#include "core/apps/MouseAppExceptionSupport.h"

#include "platform/desktop/DesktopEntry.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace MouseAppExceptionSupport {

namespace {
std::optional<QString> resolvedAbsolute(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty() || !resolved.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return resolved;
}
} // namespace

bool isExecutablePathIdentity(const QString& identity) { return identity.startsWith(QLatin1Char('/')); }

std::optional<QString> identity(const std::optional<QString>& bundleID, const std::function<std::optional<QString>()>& executablePath) {
    if (bundleID)
        return bundleID;
    const std::optional<QString> path = executablePath ? executablePath() : std::nullopt;
    return path ? resolvedAbsolute(*path) : std::nullopt;
}

std::optional<QString> pickedIdentity(const QUrl& url) {
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (path.endsWith(QLatin1String(".desktop"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto keys = platform::DesktopEntry::mainGroup(file.read(1 << 20));
        if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application"))
            return std::nullopt;
        const QString name = QFileInfo(path).fileName();
        return name.left(name.size() - 8);
    }
    return resolvedAbsolute(path);
}

} // namespace MouseAppExceptionSupport
