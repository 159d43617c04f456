#include "platform/core/SystemRoot.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <dirent.h>

namespace platform {

SystemRoot SystemRoot::current() {
    const QString fake = qEnvironmentVariable("QUORVELLE_SYSFS_ROOT");
    return SystemRoot(fake.isEmpty() ? QStringLiteral("/") : fake);
}

SystemRoot::SystemRoot(QString root) : m_root(QDir::cleanPath(root.isEmpty() ? QStringLiteral("/") : root)) {}

QString SystemRoot::path(const QString& absolutePath) const {
    const QString clean = QDir::cleanPath(QLatin1Char('/') + absolutePath);
    return m_root == QLatin1String("/") ? clean : m_root + clean;
}

std::optional<QByteArray> SystemRoot::read(const QString& absolutePath, qint64 limit) const {
    // Straight from the kernel into a buffer of the file's size: readers that poll every few
    // seconds neither fill a stream buffer nor allocate a large chunk per read.
    QFile file(path(absolutePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray data;
    char chunk[16 * 1024];
    while (data.size() < limit) {
        const qint64 n = file.read(chunk, std::min<qint64>(sizeof chunk, limit - data.size()));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        data.append(chunk, n);
    }
    return data;
}

std::optional<QString> SystemRoot::readLine(const QString& absolutePath) const {
    const auto data = read(absolutePath, 64 * 1024);
    if (!data)
        return std::nullopt;
    const qsizetype end = data->indexOf('\n');
    return QString::fromUtf8(end < 0 ? *data : data->left(end)).trimmed();
}

QStringList SystemRoot::list(const QString& absolutePath) const {
    // The names alone: no stat of each entry (sysfs folders hold many symbolic links).
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(path(absolutePath)).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

bool SystemRoot::exists(const QString& absolutePath) const { return QFileInfo::exists(path(absolutePath)); }

} // namespace platform
