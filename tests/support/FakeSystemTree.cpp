#include "FakeSystemTree.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace testsupport {

FakeSystemTree::FakeSystemTree() : m_dir(QDir::tempPath() + QStringLiteral("/quorvelle-sysroot-XXXXXX")) {}

FakeSystemTree& FakeSystemTree::write(const QString& absolutePath, const QByteArray& content) {
    const QString path = systemRoot().path(absolutePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return *this;
}

FakeSystemTree& FakeSystemTree::mkdir(const QString& absolutePath) {
    QDir().mkpath(systemRoot().path(absolutePath));
    return *this;
}

FakeSystemTree& FakeSystemTree::symlink(const QString& absolutePath, const QString& target) {
    const QString path = systemRoot().path(absolutePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile::link(target, path);
    return *this;
}

FakeSystemTree& FakeSystemTree::remove(const QString& absolutePath) {
    const QString path = systemRoot().path(absolutePath);
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    return *this;
}

} // namespace testsupport
