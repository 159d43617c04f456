#include "platform/core/PrivateFileStore.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/PrivateFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace PrivateFileStore {

namespace {
QString standardized(const QString& path) { return QDir::cleanPath(path); }

bool isBelow(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'));
}

// Checks that `path` lies inside (or, when allowed, is) the container and that no existing
// component between them is a symbolic link.
Status checkPlacement(const QString& rawPath, const std::optional<QString>& container, bool mayBeContainer) {
    if (!container || container->isEmpty())
        return Error::NoContainer;
    if (!QDir::isAbsolutePath(rawPath))
        return Error::OutsideContainer;
    const QString root = standardized(*container);
    const QString path = standardized(rawPath);
    if (path == root)
        return mayBeContainer ? Status() : Status(Error::OutsideContainer);
    if (!isBelow(path, root))
        return Error::OutsideContainer;
    const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = root;
    for (const QString& part : parts) {
        current += QLatin1Char('/') + part;
        struct stat st {};
        if (::lstat(QFile::encodeName(current).constData(), &st) != 0)
            break; // the rest does not exist yet
        if (S_ISLNK(st.st_mode))
            return Error::LinkInPath;
    }
    return {};
}

} // namespace

std::optional<QString> containerURL() {
    const QString folder = platform::Paths::applicationSupport();
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

QStringList directoriesToTighten(const QString& url, const std::optional<QString>& container) {
    QString current = standardized(url);
    QStringList result{current};
    if (!container)
        return result;
    const QString root = standardized(*container);
    while (current != root && isBelow(current, root)) {
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        result.append(parent);
        current = parent;
    }
    return result;
}

Status createDirectory(const QString& url, const std::optional<QString>& container) {
    if (Status placed = checkPlacement(url, container, true); !placed) {
        qCWarning(lcFiles).noquote() << "refused private folder outside the container:" << url;
        return placed;
    }
    if (!PrivateFolder::makePath(standardized(url)))
        return Error::CreateFailed;
    // Narrowing is best effort: a volume without POSIX modes still holds the folder.
    for (const QString& folder : directoriesToTighten(url, container))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    return {};
}

Status write(const QByteArray& data, const QString& url, const std::optional<QString>& container) {
    if (Status placed = checkPlacement(url, container, false); !placed) {
        qCWarning(lcFiles).noquote() << "refused private file outside the container:" << url;
        return placed;
    }
    const auto written = platform::AtomicFile::write(standardized(url), data, 0600);
    if (!written) {
        qCWarning(lcFiles).noquote() << "private file not saved:" << platform::AtomicFile::describe(written.error());
        return Error::WriteFailed;
    }
    return {};
}

QString describe(Error error) {
    switch (error) {
    case Error::NoContainer: return QStringLiteral("the application has no private folder");
    case Error::OutsideContainer: return QStringLiteral("the path lies outside the private folder");
    case Error::LinkInPath: return QStringLiteral("the path passes through a symbolic link");
    case Error::CreateFailed: return QStringLiteral("the folder could not be created");
    case Error::WriteFailed: return QStringLiteral("the file could not be written");
    }
    return {};
}

} // namespace PrivateFileStore

} // namespace platform
