#include "FakeLogind.h"
#include "FakeScreenSaver.h"
#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "platform/desktop/FreedesktopTrash.h"
#include "platform/desktop/LinuxSystemActions.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/desktop/UDisksVolumes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusObjectPath>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileManagerSetting;
using platform::MountedVolume;
using platform::SystemActions;
using Error = SystemActions::Error;
using Outcome = platform::Status<Error>;

inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }

namespace {

// Runs an action and waits for its answer, which never comes inside the call.
std::optional<Outcome> run(const std::function<void(SystemActions::Completion)>& action) {
    std::optional<Outcome> outcome;
    action([&](Outcome o) { outcome = o; });
    EXPECT_FALSE(outcome.has_value()) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    return outcome;
}

bool succeeded(const std::optional<Outcome>& outcome) { return outcome && outcome->ok(); }
bool failedWith(const std::optional<Outcome>& outcome, Error error) {
    return outcome && !outcome->ok() && outcome->error() == error;
}

void makeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A trashed item with its record.
void trash(const QString& trashFolder, const QString& name, bool folder = false) {
    const QString item = trashFolder + QStringLiteral("/files/") + name;
    if (folder)
        makeFile(item + QStringLiteral("/inner/file.txt"));
    else
        makeFile(item);
    makeFile(trashFolder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"),
             "[Trash Info]\nPath=/home/user/" + name.toUtf8() + "\nDeletionDate=2024-05-01T10:00:00\n");
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(SimSystemActions, AnswersLaterAndFailsWhereTold) {
    platform::SimSystemActions actions;
    EXPECT_TRUE(succeeded(run([&](auto done) { actions.lockScreen(done); })));
    EXPECT_TRUE(actions.isLocked());

    actions.setFailure(platform::SimSystemActions::Action::emptyTrash, Error::failed);
    actions.setTrashItems(3);
    EXPECT_TRUE(failedWith(run([&](auto done) { actions.emptyTrash(done); }), Error::failed));
    EXPECT_EQ(actions.trashItems(), 3);

    actions.setCanTurnDisplaysOff(false);
    EXPECT_TRUE(failedWith(run([&](auto done) { actions.turnDisplaysOff(done); }), Error::unavailable));

    actions.setFileManagerSettingMissing(FileManagerSetting::showDesktopIcons);
    EXPECT_EQ(actions.fileManagerSetting(FileManagerSetting::showDesktopIcons), std::nullopt);
    EXPECT_EQ(actions.fileManagerSetting(FileManagerSetting::showHiddenFiles), false);
    EXPECT_TRUE(actions.setFileManagerSetting(FileManagerSetting::showHiddenFiles, true).ok());
    EXPECT_EQ(actions.fileManagerSetting(FileManagerSetting::showHiddenFiles), true);

    MountedVolume stick{"sdb1", "STICK", "", "/media/u/STICK", false, true, true, true, false};
    actions.setVolumes({stick});
    QSignalSpy changed(&actions, &SystemActions::volumesChanged);
    EXPECT_TRUE(succeeded(run([&](auto done) { actions.eject(stick, done); })));
    EXPECT_TRUE(actions.mountedVolumes().isEmpty());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(actions.calls(), QStringList({"lockScreen", "emptyTrash", "turnDisplaysOff", "setFileManagerSetting",
                                            "eject sdb1"}));
}

TEST(FreedesktopTrash, FindsTheHomeTrashAndTheUsersTrashOnEachMountedFileSystem) {
    QTemporaryDir root;
    const QString data = root.filePath("data");
    const QString usb = root.filePath("usb"), shared = root.filePath("shared"), unsafe = root.filePath("unsafe"),
                  linked = root.filePath("linked");
    QDir().mkpath(data + "/Trash/files");
    QDir().mkpath(usb + "/.Trash-1000/files");
    QDir().mkpath(usb + "/.Trash-1001/files");
    // A shared trash counts only as a sticky folder; a plain one could be anybody's.
    QDir().mkpath(shared + "/.Trash/1000/files");
    ASSERT_EQ(::chmod(QFile::encodeName(shared + "/.Trash").constData(), 01777), 0);
    QDir().mkpath(unsafe + "/.Trash/1000/files");
    // A link planted where the shared trash belongs is never followed.
    QDir().mkpath(linked);
    ASSERT_TRUE(QFile::link(shared + "/.Trash", linked + "/.Trash"));

    EXPECT_EQ(platform::FreedesktopTrash::folders(data, {usb, shared, unsafe, linked, root.filePath("none")}, 1000),
              QStringList({data + "/Trash", usb + "/.Trash-1000", shared + "/.Trash/1000"}));
}

TEST(FreedesktopTrash, EmptyingRemovesItemsAndRecordsButNothingALinkPointsTo) {
    QTemporaryDir root;
    const QString trashFolder = root.filePath("Trash");
    trash(trashFolder, "notes.txt");
    trash(trashFolder, "project", true);
    trash(trashFolder, "archive.tar.gz");
    // A read-only folder inside an item goes too.
    ASSERT_EQ(::chmod(QFile::encodeName(trashFolder + "/files/project/inner").constData(), 0500), 0);
    // A trashed link goes; what it points to stays.
    makeFile(root.filePath("kept/precious.txt"));
    ASSERT_TRUE(QFile::link(root.filePath("kept"), trashFolder + "/files/shortcut"));
    makeFile(trashFolder + "/info/shortcut.trashinfo");
    // A record without its item, and the folder-size cache.
    makeFile(trashFolder + "/info/gone.trashinfo");
    makeFile(trashFolder + "/directorysizes", "4096 1714557600 project\n");

    EXPECT_TRUE(platform::FreedesktopTrash::empty(trashFolder));
    EXPECT_EQ(entries(trashFolder + "/files"), QStringList());
    EXPECT_EQ(entries(trashFolder + "/info"), QStringList());
    EXPECT_FALSE(QFile::exists(trashFolder + "/directorysizes"));
    EXPECT_TRUE(QFile::exists(root.filePath("kept/precious.txt")));
    // An empty trash empties again without complaint.
    EXPECT_TRUE(platform::FreedesktopTrash::empty(trashFolder));
    EXPECT_TRUE(platform::FreedesktopTrash::empty(root.filePath("no-trash-here")));
}

TEST(UDisksVolumes, DescribesTheMountedFileSystemsForTheEjectRules) {
    using Objects = platform::UDisksVolumes::Objects;
    const QString drives = "/org/freedesktop/UDisks2/drives/", blocks = "/org/freedesktop/UDisks2/block_devices/";
    const auto block = [](const QString& label, const QString& drive, bool system = false, bool ignore = false) {
        return QVariantMap{{"IdLabel", label},
                           {"IdUUID", label.isEmpty() ? QString() : label + "-uuid"},
                           {"HintSystem", system},
                           {"HintIgnore", ignore},
                           {"Drive", QVariant::fromValue(QDBusObjectPath(drive))}};
    };
    const auto mounted = [](const QByteArray& path) {
        return QVariantMap{{"MountPoints", QVariant::fromValue(QList<QByteArray>{path + '\0'})}};
    };
    const QString fs = "org.freedesktop.UDisks2.Filesystem", bl = "org.freedesktop.UDisks2.Block",
                  dr = "org.freedesktop.UDisks2.Drive";
    Objects objects;
    objects[drives + "usb"][dr] = {{"Removable", true}, {"Ejectable", false}, {"CanPowerOff", true}};
    objects[drives + "ssd"][dr] = {{"Removable", false}, {"Ejectable", false}, {"CanPowerOff", false}};
    objects[drives + "dvd"][dr] = {{"Removable", true}, {"MediaRemovable", true}, {"Ejectable", true}};
    objects[blocks + "sdb1"] = {{bl, block("STICK", drives + "usb")}, {fs, mounted("/media/u/STICK")}};
    objects[blocks + "sdb2"] = {{bl, block("", drives + "usb")}, {fs, mounted("/media/u/1234-ABCD")}};
    objects[blocks + "nvme0n1p2"] = {{bl, block("", drives + "ssd", true)}, {fs, mounted("/")}};
    objects[blocks + "nvme0n1p1"] = {{bl, block("EFI", drives + "ssd", true, true)}, {fs, mounted("/boot/efi")}};
    objects[blocks + "sr0"] = {{bl, block("FILMS", drives + "dvd")}, {fs, mounted("/media/u/FILMS")}};
    objects[blocks + "sdc1"] = {{bl, block("UNMOUNTED", drives + "usb")}, {fs, QVariantMap{}}};
    objects[blocks + "loop0"] = {{bl, block("", "/")}};

    QHash<QString, QString> driveOf;
    const QList<MountedVolume> volumes = platform::UDisksVolumes::volumesOf(objects, &driveOf);
    const QList<MountedVolume> expected = {
        {blocks + "nvme0n1p2", "", "", "/", true, false, false, true, true},
        {blocks + "sdb2", "1234-ABCD", "", "/media/u/1234-ABCD", false, true, true, true, false},
        {blocks + "sr0", "FILMS", "FILMS-uuid", "/media/u/FILMS", false, true, true, true, false},
        {blocks + "sdb1", "STICK", "STICK-uuid", "/media/u/STICK", false, true, true, true, false},
    };
    EXPECT_EQ(volumes, expected);
    EXPECT_EQ(driveOf.value(blocks + "sdb1"), drives + "usb");
}

class LinuxSystemActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
        session = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "actions-session"));
        system = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), "actions-system"));
        ASSERT_TRUE(session->isConnected() && system->isConnected());
    }
    void TearDown() override {
        actions.reset();
        session.reset();
        system.reset();
        QDBusConnection::disconnectFromBus("actions-session");
        QDBusConnection::disconnectFromBus("actions-system");
    }
    platform::LinuxSystemActions& make(std::function<QStringList()> trashFolders = {}) {
        actions = std::make_unique<platform::LinuxSystemActions>(*session, *system, std::move(trashFolders));
        return *actions;
    }

    testsupport::PrivateBus bus;
    std::unique_ptr<QDBusConnection> session;
    std::unique_ptr<QDBusConnection> system;
    std::unique_ptr<platform::LinuxSystemActions> actions;
};

TEST_F(LinuxSystemActionsTest, LocksThroughTheScreenLockerElseThroughLogind) {
    testsupport::FakeLogind logind(bus.address());
    ASSERT_TRUE(logind.isRunning());
    auto& a = make();
    // No locker on the bus: the session's own lock.
    EXPECT_TRUE(succeeded(run([&](auto done) { a.lockScreen(done); })));
    EXPECT_EQ(logind.lockRequests(), 1);
    logind.setRefuseLock(true);
    EXPECT_TRUE(failedWith(run([&](auto done) { a.lockScreen(done); }), Error::refused));

    // A locker with the screen-saver interface locks by itself.
    testsupport::FakeScreenSaver locker(bus.address());
    ASSERT_TRUE(locker.isRunning());
    EXPECT_TRUE(succeeded(run([&](auto done) { a.lockScreen(done); })));
    EXPECT_TRUE(succeeded(run([&](auto done) { a.startScreenSaver(done); })));
    EXPECT_EQ(locker.lockRequests(), 1);
    EXPECT_EQ(locker.activations(), 1);
    EXPECT_EQ(logind.lockRequests(), 2);
}

TEST_F(LinuxSystemActionsTest, WithoutLogindOrLockerNothingCanLock) {
    auto& a = make();
    EXPECT_TRUE(failedWith(run([&](auto done) { a.lockScreen(done); }), Error::unavailable));
}

TEST_F(LinuxSystemActionsTest, AnXServerWithoutDisplayPowerManagementCannotTurnTheDisplaysOff) {
    QUORVELLE_REQUIRE(qEnvironmentVariableIsSet("DISPLAY"), "an X display");
    // The test desktop's Xvfb has no DPMS.
    auto& a = make();
    EXPECT_FALSE(a.canTurnDisplaysOff());
    EXPECT_TRUE(failedWith(run([&](auto done) { a.turnDisplaysOff(done); }), Error::unavailable));
}

TEST_F(LinuxSystemActionsTest, EmptiesEveryTrashFolderOffTheMainThread) {
    QTemporaryDir root;
    trash(root.filePath("home/Trash"), "a.txt");
    trash(root.filePath("usb/.Trash-0"), "b", true);
    QStringList folders{root.filePath("home/Trash"), root.filePath("usb/.Trash-0")};
    Qt::HANDLE listedOn = nullptr;
    auto& a = make([&] {
        listedOn = QThread::currentThreadId();
        return folders;
    });
    EXPECT_TRUE(succeeded(run([&](auto done) { a.emptyTrash(done); })));
    EXPECT_NE(listedOn, QThread::currentThreadId());
    EXPECT_EQ(entries(folders[0] + "/files"), QStringList());
    EXPECT_EQ(entries(folders[1] + "/info"), QStringList());
}

TEST_F(LinuxSystemActionsTest, FileManagerSettingsLiveInTheDesktopsSettings) {
    qputenv("GSETTINGS_BACKEND", "memory");
    auto& a = make();
    QSignalSpy changed(&a, &SystemActions::fileManagerSettingsChanged);
    ASSERT_EQ(a.fileManagerSetting(FileManagerSetting::showHiddenFiles), false) << "GTK's schemas are not installed";
    const std::optional<bool> icons = a.fileManagerSetting(FileManagerSetting::showDesktopIcons);
    ASSERT_TRUE(icons.has_value()) << "GNOME's background schema is not installed";
    EXPECT_TRUE(a.setFileManagerSetting(FileManagerSetting::showHiddenFiles, true).ok());
    EXPECT_TRUE(a.setFileManagerSetting(FileManagerSetting::showDesktopIcons, !*icons).ok());
    EXPECT_EQ(a.fileManagerSetting(FileManagerSetting::showHiddenFiles), true);
    EXPECT_EQ(a.fileManagerSetting(FileManagerSetting::showDesktopIcons), !*icons);
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(LinuxSystemActionsTest, EjectsThroughUDisksAndCountsAVolumeThatIsGoneAsEjected) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addDrive({"dvd", true, true, false});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.addVolume({"sdb2", "usb", "/media/u/DATA", "DATA", "2222"});
    udisks.addVolume({"sr0", "dvd", "/media/u/FILMS", "FILMS", "3333"});
    auto& a = make();
    QSignalSpy changed(&a, &SystemActions::volumesChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.mountedVolumes().size() == 3; }, 5000));
    const auto named = [&](const QString& name) {
        for (const MountedVolume& v : a.mountedVolumes()) {
            if (v.name == name)
                return v;
        }
        ADD_FAILURE() << "no volume " << name.toStdString();
        return MountedVolume();
    };
    const MountedVolume stick = named("STICK"), data = named("DATA"), films = named("FILMS");
    EXPECT_EQ(stick.mountPath, "/media/u/STICK");
    EXPECT_EQ(stick.uuid, "1111");
    EXPECT_TRUE(stick.isRemovable && stick.isEjectable && !stick.isInternal);

    // The stick's drive powers off only once both of its file systems are unmounted.
    EXPECT_TRUE(succeeded(run([&](auto done) { a.eject(stick, done); })));
    EXPECT_TRUE(succeeded(run([&](auto done) { a.eject(data, done); })));
    // The DVD drive ejects its disc.
    EXPECT_TRUE(succeeded(run([&](auto done) { a.eject(films, done); })));
    EXPECT_EQ(udisks.calls(), QStringList({"Unmount sdb1", "Unmount sdb2", "PowerOff usb", "Unmount sr0", "Eject dvd"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.mountedVolumes().isEmpty(); }, 5000));
    EXPECT_GE(changed.size(), 1);
}

TEST_F(LinuxSystemActionsTest, AnswersOfAnotherShapeAreNotReadAsVolumes) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.addVolume({"sdb2", "usb", "/media/u/ODD", "ODD", "2222", false, false, true});
    udisks.setListingsAsTexts(true);
    auto& a = make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return udisks.listings() == 1; }, 5000));
    // Read in order after that first answer: the next one has the right shape, but one file
    // system's mount points do not.
    udisks.setListingsAsTexts(false);
    udisks.announceChange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.mountedVolumes().isEmpty(); }, 5000));
    ASSERT_EQ(a.mountedVolumes().size(), 1);
    EXPECT_EQ(a.mountedVolumes().constFirst().mountPath, "/media/u/STICK");
}

TEST_F(LinuxSystemActionsTest, AVolumeUnmountedMeanwhileCountsAsEjected) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, false});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    auto& a = make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.mountedVolumes().size() == 1; }, 5000));
    // Someone else unmounted it; the desktop answers that it is not mounted.
    udisks.unmountQuietly("sdb1");
    udisks.setUnmountError("sdb1", "org.freedesktop.UDisks2.Error.NotMounted");
    EXPECT_TRUE(succeeded(run([&](auto done) { a.eject(a.mountedVolumes().first(), done); })));
}

TEST_F(LinuxSystemActionsTest, AnUnmountTheDesktopRefusesFailsTheEjectWhileTheVolumeStays) {
    testsupport::FakeUDisks udisks(bus.address());
    ASSERT_TRUE(udisks.isRunning());
    udisks.addDrive({"usb", true, false, true});
    udisks.addVolume({"sdb1", "usb", "/media/u/STICK", "STICK", "1111"});
    udisks.setUnmountError("sdb1", "org.freedesktop.UDisks2.Error.NotAuthorizedCanObtain");
    auto& a = make();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.mountedVolumes().size() == 1; }, 5000));
    EXPECT_TRUE(failedWith(run([&](auto done) { a.eject(a.mountedVolumes().first(), done); }), Error::refused));
    udisks.setUnmountError("sdb1", "org.freedesktop.UDisks2.Error.DeviceBusy");
    EXPECT_TRUE(failedWith(run([&](auto done) { a.eject(a.mountedVolumes().first(), done); }), Error::failed));
    EXPECT_TRUE(udisks.isMounted("sdb1"));
    EXPECT_TRUE(udisks.hasDrive("usb"));
}

