#include "TestEnvironment.h"
#include "platform/core/AtomicFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}
QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".tmp-");
}
} // namespace

TEST(AtomicFile, ReplacesTheFileWithTheRequestedMode) {
    const QString path = testsupport::temporaryHome() + "/state.json";
    ASSERT_TRUE(AtomicFile::write(path, "first"));
    ::chmod(QFile::encodeName(path).constData(), 0644);
    ASSERT_TRUE(AtomicFile::write(path, "second"));
    EXPECT_EQ(readAll(path), "second");
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_TRUE(AtomicFile::write(path, "third", 0644));
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_TRUE(leftovers(testsupport::temporaryHome()).isEmpty());
}

TEST(AtomicFile, AWriteThatFailsHalfwayKeepsThePreviousFile) {
    const QString path = testsupport::temporaryHome() + "/history.json";
    ASSERT_TRUE(AtomicFile::write(path, "previous"));

    // Files may not grow past 1 KiB: the write of 64 KiB fails after its first kilobyte.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = AtomicFile::write(path, QByteArray(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), AtomicFile::Error::WriteFailed);
    EXPECT_EQ(readAll(path), "previous");
    EXPECT_TRUE(leftovers(testsupport::temporaryHome()).isEmpty());
}

TEST(AtomicFile, ReportsWhyAWriteCannotHappen) {
    const QString home = testsupport::temporaryHome();
    EXPECT_EQ(AtomicFile::write(home + "/missing/file", "x").error(), AtomicFile::Error::CreateFailed);
    // A folder in the way cannot be replaced by a file; nothing is left behind.
    QDir(home).mkpath("busy/inner");
    EXPECT_EQ(AtomicFile::write(home + "/busy", "x").error(), AtomicFile::Error::ReplaceFailed);
    EXPECT_TRUE(leftovers(home).isEmpty());
}
