#include "platform/core/SystemRoot.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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
    QFile file(path(absolutePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data;
    while (data.size() < limit) {
        const QByteArray chunk = file.read(std::min<qint64>(64 * 1024, limit - data.size()));
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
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
    QStringList names = QDir(path(absolutePath)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    return names;
}

bool SystemRoot::exists(const QString& absolutePath) const { return QFileInfo::exists(path(absolutePath)); }

} // namespace platform
