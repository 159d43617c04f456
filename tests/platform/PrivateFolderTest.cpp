#include "TestEnvironment.h"
#include "platform/core/PrivateFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}
} // namespace

TEST(PrivateFolder, MakePathCreatesMissingFoldersPrivateAndLeavesExistingOnes) {
    const QString home = testsupport::temporaryHome();
    ASSERT_EQ(::mkdir(QFile::encodeName(home + "/kept").constData(), 0755), 0);
    ::chmod(QFile::encodeName(home + "/kept").constData(), 0755);
    // A folder kept elsewhere and linked in, as dotfile managers do.
    ASSERT_EQ(::mkdir(QFile::encodeName(home + "/elsewhere").constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(home + "/elsewhere", home + "/kept/linked"));

    const mode_t saved = ::umask(0277);
    const auto made = PrivateFolder::makePath(home + "/kept/new/inner");
    const auto throughLink = PrivateFolder::makePath(home + "/kept/linked/inner");
    ::umask(saved);
    ASSERT_TRUE(made) << made.error().toStdString();
    ASSERT_TRUE(throughLink) << throughLink.error().toStdString();
    EXPECT_EQ(modeOf(home + "/kept"), 0755u);
    EXPECT_EQ(modeOf(home + "/kept/new"), 0700u);
    EXPECT_EQ(modeOf(home + "/kept/new/inner"), 0700u);
    EXPECT_EQ(modeOf(home + "/elsewhere/inner"), 0700u);

    QFile(home + "/kept/file").open(QIODevice::WriteOnly);
    const auto blocked = PrivateFolder::makePath(home + "/kept/file/inner");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().startsWith(home + "/kept/file")) << blocked.error().toStdString();
}

TEST(PrivateFolder, CheckChangesNothing) {
    const QString folder = testsupport::temporaryHome() + "/open";
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_TRUE(PrivateFolder::check(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0750);
    const auto checked = PrivateFolder::check(folder);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), folder + " is open to other users (mode 0750)");
    EXPECT_EQ(modeOf(folder), 0750u);
    EXPECT_FALSE(PrivateFolder::check("relative/folder"));
}
