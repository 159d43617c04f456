// What people put at the settings path: pipes, devices and folders, huge files, links into a
// dotfiles folder.

#include "SettingsTestSupport.h"
#include "TestEnvironment.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/PlistCodec.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace settingstest;

namespace {

QString configFolder() { return testsupport::temporaryHome() + "/.config/quorvelle-test"; }
QString settingsPath() { return configFolder() + "/settings.plist"; }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

mode_t kindOf(const QString& path) {
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QVariantMap onDisk(const QString& path) {
    const auto decoded = PlistCodec::decode(readAll(path));
    return decoded ? decoded.value().toMap() : QVariantMap{{"<unreadable>", true}};
}

} // namespace

TEST(SettingsFileKinds, APipeDeviceOrFolderAtThePathIsLeftAloneAndTheStoreWorksInMemory) {
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
    } cases[] = {
        {"pipe", [](const QString& p) { return ::mkfifo(encoded(p).constData(), 0600) == 0; }},
        {"folder", [](const QString& p) { return QDir().mkpath(p); }},
        {"link to a device", [](const QString& p) { return ::symlink("/dev/zero", encoded(p).constData()) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = settingsPath();
        QDir(configFolder()).removeRecursively();
        QDir().mkpath(configFolder());
        ASSERT_TRUE(c.make(path));
        const mode_t kind = kindOf(path);
        const QStringList before = entries(configFolder());

        PlatformWarnings warnings;
        LinuxUserDefaults defaults(path); // returns at once: a pipe with no writer would block a plain open
        EXPECT_EQ(warnings.lines().size(), 1) << warnings.lines().join('\n').toStdString();
        EXPECT_TRUE(defaults.persistentDomain().isEmpty());

        QSignalSpy failed(&defaults, &UserDefaults::saveFailed);
        defaults.setValue("kept", true);
        EXPECT_TRUE(defaults.boolValue("kept"));
        EXPECT_FALSE(defaults.synchronize());
        defaults.setValue("again", true);
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(warnings.lines().size(), 2) << warnings.lines().join('\n').toStdString(); // the refusal, one failed save
        EXPECT_EQ(kindOf(path), kind);
        EXPECT_EQ(entries(configFolder()), before);
    }
}

TEST(SettingsFileKinds, AFileOverTheCapIsMovedAsideWithoutBeingRead) {
    const QString path = settingsPath();
    QDir().mkpath(configFolder());
    constexpr qint64 size = 200 * 1024 * 1024;
    {
        const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0); // sparse: quick to make, a full read would still cost 200 MB
        ::close(fd);
    }

    resetPeakResident();
    const qint64 before = peakResidentKiB();
    PlatformWarnings warnings;
    LinuxUserDefaults defaults(path);
    const qint64 after = peakResidentKiB();
    ASSERT_GT(before, 0);
    std::printf("peak resident memory: %lld KiB before, %lld KiB after opening a %lld MiB settings file\n",
                static_cast<long long>(before), static_cast<long long>(after), static_cast<long long>(size >> 20));
    EXPECT_LT(after - before, 4 * 1024);

    EXPECT_EQ(warnings.lines().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    const QStringList aside = asideFiles(path);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFileInfo(configFolder() + "/" + aside.first()).size(), size);
    defaults.setValue("fresh", true);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(onDisk(path), (QVariantMap{{"fresh", true}}));
}

TEST(SettingsFileKinds, ASettingsFileThatIsALinkStaysALinkAndItsTargetIsWritten) {
    const QString dotfiles = testsupport::temporaryHome() + "/dotfiles";
    const QByteArray stored = PlistCodec::encodeXml(QVariantMap{{"a", qlonglong(1)}}).value();
    const struct {
        const char* name;
        QByteArray link;       // as written into the link
        QByteArray targetBytes; // empty: the target does not exist yet
        QVariantMap loaded;
    } cases[] = {
        {"relative", "../../dotfiles/settings.plist", stored, {{"a", qlonglong(1)}}},
        {"absolute", encoded(dotfiles + "/settings.plist"), stored, {{"a", qlonglong(1)}}},
        {"to a file not made yet", "../../dotfiles/settings.plist", {}, {}},
        {"to a broken file", "../../dotfiles/settings.plist", "junk", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(configFolder()).removeRecursively();
        QDir(dotfiles).removeRecursively();
        QDir().mkpath(configFolder());
        QDir().mkpath(dotfiles);
        const QString path = settingsPath();
        const QString target = dotfiles + "/settings.plist";
        if (!c.targetBytes.isEmpty()) {
            ASSERT_TRUE(writeAll(target, c.targetBytes));
        }
        ASSERT_EQ(::symlink(c.link.constData(), encoded(path).constData()), 0);

        LinuxUserDefaults defaults(path);
        EXPECT_EQ(defaults.persistentDomain(), c.loaded);
        defaults.setValue("b", qlonglong(2));
        ASSERT_TRUE(defaults.synchronize());

        EXPECT_EQ(kindOf(path), mode_t(S_IFLNK));
        EXPECT_EQ(QFile::symLinkTarget(path), target);
        QVariantMap expected = c.loaded;
        expected.insert("b", qlonglong(2));
        EXPECT_EQ(onDisk(target), expected);
        // Nothing left behind: the temporary file was made and renamed in the target's folder.
        EXPECT_EQ(entries(configFolder()), (QStringList{"settings.plist", "settings.plist.lock"}));
        QStringList inDotfiles = entries(dotfiles);
        if (c.targetBytes == "junk") {
            ASSERT_EQ(asideFiles(target).size(), 1);
            EXPECT_EQ(readAll(dotfiles + "/" + asideFiles(target).first()), "junk");
            inDotfiles.removeAll(asideFiles(target).first());
        }
        EXPECT_EQ(inDotfiles, QStringList{"settings.plist"});

        // An edit of the target, in place, reaches the store through the link.
        expected.insert("c", qlonglong(3));
        ASSERT_TRUE(writeAll(target, PlistCodec::encodeXml(expected).value()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return defaults.integerValue("c") == 3; }));
    }
}
