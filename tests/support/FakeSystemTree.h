#pragma once

#include "platform/core/SystemRoot.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace testsupport {

// A temporary folder standing in for "/" of /proc and /sys: tests write the pseudo-files a
// reading needs and hand systemRoot() to the code under test.
class FakeSystemTree {
public:
    FakeSystemTree();

    platform::SystemRoot systemRoot() const { return platform::SystemRoot(m_dir.path()); }
    QString root() const { return m_dir.path(); }

    // Writes `content` at `absolutePath` ("/proc/meminfo"), creating folders on the way.
    FakeSystemTree& write(const QString& absolutePath, const QByteArray& content);
    FakeSystemTree& mkdir(const QString& absolutePath);
    // A symbolic link at `absolutePath` pointing to `target` (as given, relative or absolute).
    FakeSystemTree& symlink(const QString& absolutePath, const QString& target);
    FakeSystemTree& remove(const QString& absolutePath);

private:
    QTemporaryDir m_dir;
};

} // namespace testsupport
