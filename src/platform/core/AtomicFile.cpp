#include "platform/core/AtomicFile.h"

#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::AtomicFile {

namespace {
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

Status<Error> write(const QString& path, const QByteArray& data, mode_t mode) {
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray pattern = folder + "/." + QFile::encodeName(info.fileName()) + ".tmp-XXXXXX";

    // mkostemp creates the file with mode 0600, so it is never readable by others, even briefly.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Error::CreateFailed;

    auto fail = [&](Error error) {
        ::close(fd);
        ::unlink(pattern.constData());
        return Status<Error>(error);
    };

    struct stat st {};
    if (::fchmod(fd, mode) != 0 || ::fstat(fd, &st) != 0 || (st.st_mode & 07777) != mode)
        return fail(Error::ModeFailed);
    if (!writeAll(fd, data.constData(), data.size()) || ::fsync(fd) != 0)
        return fail(Error::WriteFailed);
    if (::close(fd) != 0) {
        ::unlink(pattern.constData());
        return Error::WriteFailed;
    }
    if (::rename(pattern.constData(), target.constData()) != 0) {
        ::unlink(pattern.constData());
        return Error::ReplaceFailed;
    }
    syncFolder(folder);
    return {};
}

QString describe(Error error) {
    switch (error) {
    case Error::CreateFailed: return QStringLiteral("cannot create a temporary file");
    case Error::ModeFailed: return QStringLiteral("cannot set the file mode");
    case Error::WriteFailed: return QStringLiteral("cannot write the file");
    case Error::ReplaceFailed: return QStringLiteral("cannot replace the file");
    }
    return {};
}

} // namespace platform::AtomicFile
