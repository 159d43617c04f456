#include "platform/core/PrivateFolder.h"

#include "platform/core/Log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::PrivateFolder {

namespace {
constexpr mode_t kPrivate = 0700;

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString modeText(mode_t mode) { return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0')); }

Status<QString> failure(const QString& text) { return Status<QString>(text); }

// Sets the mode through a descriptor of the very folder that was inspected, so that a folder
// swapped for a link in between is never followed.
Status<QString> narrow(const QString& path, const struct stat& seen) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(QStringLiteral("%1 cannot be opened: %2").arg(path, reason(errno)));
    struct stat opened {};
    Status<QString> result;
    if (::fstat(fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino ||
        opened.st_uid != seen.st_uid)
        result = failure(QStringLiteral("%1 was replaced while it was checked").arg(path));
    else if (::fchmod(fd, kPrivate) != 0)
        result = failure(QStringLiteral("%1 cannot be made private: %2").arg(path, reason(errno)));
    else if (::fstat(fd, &opened) != 0 || (opened.st_mode & 07777) != kPrivate)
        result = failure(QStringLiteral("%1 cannot be made private: its mode does not stay 0700").arg(path));
    ::close(fd);
    return result;
}

Status<QString> inspect(const QString& path, bool mayNarrow) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return failure(QStringLiteral("%1 cannot be used: %2").arg(path, reason(errno)));
    if (S_ISLNK(st.st_mode))
        return failure(QStringLiteral("%1 is a symbolic link, not a folder").arg(path));
    if (!S_ISDIR(st.st_mode))
        return failure(QStringLiteral("%1 is not a folder").arg(path));
    if (st.st_uid != ::geteuid())
        return failure(QStringLiteral("%1 belongs to another user (uid %2)").arg(path).arg(st.st_uid));
    if ((st.st_mode & 07777) == kPrivate)
        return {};
    if (!mayNarrow)
        return failure(QStringLiteral("%1 is open to other users (mode %2)").arg(path, modeText(st.st_mode)));
    if (Status<QString> narrowed = narrow(path, st); !narrowed)
        return narrowed;
    qCInfo(lcFiles).noquote() << "narrowed" << path << "from mode" << modeText(st.st_mode) << "to 0700";
    return {};
}
} // namespace

Status<QString> makePath(const QString& path) {
    const QString target = QDir::cleanPath(path);
    QStringList missing;
    for (QString current = target;;) {
        struct stat st {};
        if (::lstat(QFile::encodeName(current).constData(), &st) == 0)
            break;
        if (errno != ENOENT)
            return failure(QStringLiteral("%1 cannot be used: %2").arg(current, reason(errno)));
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), kPrivate) != 0) {
            if (errno == EEXIST)
                continue; // made by someone else meanwhile: it keeps its mode
            return failure(QStringLiteral("%1 cannot be created: %2").arg(folder, reason(errno)));
        }
        // The umask may have taken bits off the owner's own.
        struct stat st {};
        if (::lstat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & 07777) != kPrivate) {
            if (Status<QString> narrowed = narrow(folder, st); !narrowed)
                return narrowed;
        }
    }
    // Existing folders on the way may be links (a configuration folder kept elsewhere).
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return failure(QStringLiteral("%1 is not a folder").arg(target));
    return {};
}

Result<QString, QString> make(const QString& path) {
    using R = Result<QString, QString>;
    const QString target = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(target))
        return R::failure(QStringLiteral("%1 is not an absolute path").arg(path));
    if (Status<QString> parent = makePath(QFileInfo(target).path()); !parent)
        return R::failure(parent.error());
    if (::mkdir(QFile::encodeName(target).constData(), kPrivate) != 0 && errno != EEXIST)
        return R::failure(QStringLiteral("%1 cannot be created: %2").arg(target, reason(errno)));
    if (Status<QString> checked = inspect(target, true); !checked)
        return R::failure(checked.error());
    return target;
}

Status<QString> check(const QString& path) {
    const QString target = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(target))
        return failure(QStringLiteral("%1 is not an absolute path").arg(path));
    return inspect(target, false);
}

} // namespace platform::PrivateFolder
