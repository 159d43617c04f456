#include "platform/core/RegularFile.h"

#include <QtCore/QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::RegularFile {

namespace {
Identity identityFrom(const struct stat& st) {
    return Identity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
                    static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
} // namespace

Result<Contents, Error> read(const QString& path, qint64 limit) {
    using R = Result<Contents, Error>;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return R::failure(errno == ENOENT || errno == ENOTDIR ? Error::Missing : Error::Unreadable);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return R::failure(Error::Unreadable);
    if (!S_ISREG(st.st_mode))
        return R::failure(Error::NotRegular);
    if (st.st_size > limit)
        return R::failure(Error::TooLarge);

    // Sized from the measurement, plus one byte to notice a file that grew past the limit since.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > limit)
                return R::failure(Error::TooLarge);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, static_cast<size_t>(bytes.size() - used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return R::failure(Error::Unreadable);
        }
        if (n == 0)
            break;
        used += n;
    }
    if (used > limit)
        return R::failure(Error::TooLarge);
    bytes.truncate(used);
    return Contents{std::move(bytes), identityFrom(st)};
}

Identity identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return identityFrom(st);
}

QString describe(Error error) {
    switch (error) {
    case Error::Missing: return QStringLiteral("there is no file");
    case Error::NotRegular: return QStringLiteral("it is a folder, pipe or device, not a regular file");
    case Error::TooLarge: return QStringLiteral("it is too large");
    case Error::Unreadable: return QStringLiteral("it cannot be read");
    }
    return {};
}

} // namespace platform::RegularFile
