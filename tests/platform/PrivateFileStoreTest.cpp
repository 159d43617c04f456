#include "TestEnvironment.h"
#include "platform/core/PrivateFileStore.h"
#include "platform/core/Paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::PrivateFileStore::Error;
namespace PrivateFileStore = platform::PrivateFileStore;

namespace {
mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(PrivateFileStore, ContainerIsTheSupportFolderNamedByTheBundle) {
    const auto container = PrivateFileStore::containerURL();
    ASSERT_TRUE(container);
    EXPECT_EQ(*container, platform::Paths::applicationSupport());
    EXPECT_FALSE(QFileInfo::exists(*container)); // nothing is created by asking
}

TEST(PrivateFileStore, CreatesMissingFoldersPrivateAndLeavesTheParentAlone) {
    const QString c = *PrivateFileStore::containerURL();
    const QString parent = QFileInfo(c).path();
    ::chmod(QFile::encodeName(parent).constData(), 0755);
    ASSERT_TRUE(PrivateFileStore::createDirectory(c + "/a/b"));
    for (const QString& folder : {c, c + "/a", c + "/a/b"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
    EXPECT_EQ(modeOf(parent), 0755u);

    // An existing, too open folder is narrowed.
    ::chmod(QFile::encodeName(c + "/a").constData(), 0755);
    ASSERT_TRUE(PrivateFileStore::createDirectory(c + "/a"));
    EXPECT_EQ(modeOf(c + "/a"), 0700u);
}

TEST(PrivateFileStore, DirectoriesToTighten) {
    const QString c = "/data/com.quorvelle.utils";
    struct Case {
        QString from;
        std::optional<QString> container;
        QStringList expected;
    } cases[] = {
        {c + "/a/b", c, {c + "/a/b", c + "/a", c}},
        {c + "/a/./x/../b/", c, {c + "/a/b", c + "/a", c}},
        {c, c, {c}},
        {"/data/elsewhere", c, {"/data/elsewhere"}},
        {c + "2/x", c, {c + "2/x"}}, // shares a prefix only
        {c + "/a/b", std::nullopt, {c + "/a/b"}},
    };
    for (const Case& t : cases)
        EXPECT_EQ(PrivateFileStore::directoriesToTighten(t.from, t.container), t.expected) << t.from.toStdString();
}

TEST(PrivateFileStore, WritesPrivateFilesInOneStep) {
    const QString c = *PrivateFileStore::containerURL();
    ASSERT_TRUE(PrivateFileStore::createDirectory(c + "/Clipboard"));
    const QString file = c + "/Clipboard/history.json";
    ASSERT_TRUE(PrivateFileStore::write("[1]", file));
    ::chmod(QFile::encodeName(file).constData(), 0644);
    ASSERT_TRUE(PrivateFileStore::write("[1,2]", file));
    EXPECT_EQ(readAll(file), "[1,2]");
    EXPECT_EQ(modeOf(file), 0600u);

    const auto missing = PrivateFileStore::write("x", c + "/NoSuchFolder/file.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), Error::WriteFailed);
}

TEST(PrivateFileStore, RefusesPathsThatLeaveTheContainer) {
    const QString c = *PrivateFileStore::containerURL();
    const QString home = testsupport::temporaryHome();
    ASSERT_TRUE(PrivateFileStore::createDirectory(c + "/Shelf"));
    QDir(home).mkpath("outside");
    ASSERT_TRUE(QFile::link(home + "/outside", c + "/Shelf/linked"));
    ASSERT_TRUE(QFile::link(home + "/outside/target.json", c + "/Shelf/file-link.json"));

    struct Case {
        QString path;
        Error error;
    } cases[] = {
        {c + "/../escape.json", Error::OutsideContainer},
        {c + "/Shelf/../../escape.json", Error::OutsideContainer},
        {home + "/outside/file.json", Error::OutsideContainer},
        {c + "2/file.json", Error::OutsideContainer},
        {"relative/file.json", Error::OutsideContainer},
        {c, Error::OutsideContainer},
        {c + "/Shelf/linked/file.json", Error::LinkInPath},
        {c + "/Shelf/file-link.json", Error::LinkInPath},
    };
    for (const Case& t : cases) {
        const auto result = PrivateFileStore::write("secret", t.path);
        ASSERT_FALSE(result) << t.path.toStdString();
        EXPECT_EQ(result.error(), t.error) << t.path.toStdString();
    }
    EXPECT_EQ(PrivateFileStore::createDirectory(c + "/Shelf/linked/sub").error(), Error::LinkInPath);
    EXPECT_EQ(PrivateFileStore::createDirectory(home + "/outside/sub").error(), Error::OutsideContainer);
    EXPECT_EQ(PrivateFileStore::write("x", c + "/a.json", std::nullopt).error(), Error::NoContainer);
    EXPECT_TRUE(QDir(home + "/outside").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(c).path() + "/escape.json"));
}
