#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace platform {

// Where /proc and /sys are read from: the real root, or a fake tree that tests build
// (QUORVELLE_SYSFS_ROOT names one for a whole process). Every hardware reading takes one of these.
class SystemRoot {
public:
    // The process-wide root: $QUORVELLE_SYSFS_ROOT when set, else "/".
    static SystemRoot current();
    explicit SystemRoot(QString root = QStringLiteral("/"));

    QString root() const { return m_root; }
    // `absolutePath` ("/proc/meminfo") below the root.
    QString path(const QString& absolutePath) const;
    // The file's bytes, or none when it cannot be read. Pseudo-files report no size, so reads stop
    // at `limit` bytes instead.
    std::optional<QByteArray> read(const QString& absolutePath, qint64 limit = 1 << 20) const;
    // The file's first line without surrounding blanks, or none.
    std::optional<QString> readLine(const QString& absolutePath) const;
    // Names in a folder (no "." or ".."), sorted; empty when it cannot be listed.
    QStringList list(const QString& absolutePath) const;
    bool exists(const QString& absolutePath) const;

private:
    QString m_root;
};

} // namespace platform
