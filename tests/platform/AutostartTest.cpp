#include "TestEnvironment.h"
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/LinuxAutostart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::Autostart;
using platform::LinuxAutostart;
namespace DesktopEntry = platform::DesktopEntry;

TEST(DesktopEntry, ExecArgumentsSurviveQuotingWhateverThePathHolds) {
    const QStringList paths{
        "/opt/Quorvelle/quorvelle",
        "/home/ann/My Apps/quorvelle",
        "/home/ann/\"quoted\"/q",
        "/home/ann/$HOME/`id`/q",
        "/home/ann/back\\slash/q",
        "/home/ann/100%/%f/q",
        "/home/ann/semi;colon&amp|pipe<>/q",
        "/home/ann/new\nline\ttab\rreturn/q",
        " /leading space",
        "/home/ann/Ünïcödé/ツール",
    };
    for (const QString& path : paths) {
        const auto quoted = DesktopEntry::quotedExecArgument(path);
        ASSERT_TRUE(quoted) << path.toStdString();
        // One line in the file, one argument when read back.
        EXPECT_FALSE(quoted->contains('\n') || quoted->contains('\r'));
        EXPECT_EQ(DesktopEntry::execArguments(*quoted), QStringList{path}) << quoted->toStdString();
    }
    EXPECT_EQ(DesktopEntry::quotedExecArgument("/a/b c"), QString("\"/a/b c\""));
    EXPECT_EQ(DesktopEntry::quotedExecArgument("/a/$x\\y%"), QString("\"/a/\\\\$x\\\\\\\\y%%\""));
    EXPECT_EQ(DesktopEntry::quotedExecArgument(QString("/a/") + QChar(0x1b)), std::nullopt);
    EXPECT_EQ(DesktopEntry::quotedExecArgument(QString("/a/") + QChar(0)), std::nullopt);
}

TEST(DesktopEntry, ReadsForeignExecLinesAndTheMainGroup) {
    EXPECT_EQ(DesktopEntry::execArguments("quorvelle --flag %U"), (QStringList{"quorvelle", "--flag", "%U"}));
    EXPECT_EQ(DesktopEntry::execArguments("  \"/a b/c\"  x"), (QStringList{"/a b/c", "x"}));
    EXPECT_EQ(DesktopEntry::execArguments("\"/unterminated"), std::nullopt);

    const QByteArray data = "# comment\n[Other]\nExec=/other\n"
                            "[Desktop Entry]\r\n  Name = Quorvelle\nName[de]=Q\nExec=\"/x\"\nbroken line\n"
                            "[Desktop Action new]\nExec=/action\n";
    const auto group = DesktopEntry::mainGroup(data);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->value("Name"), "Quorvelle");
    EXPECT_EQ(group->value("Name[de]"), "Q");
    EXPECT_EQ(group->value("Exec"), "\"/x\"");
    EXPECT_EQ(group->size(), 3);
    EXPECT_EQ(DesktopEntry::mainGroup("[Other]\nExec=/x\n"), std::nullopt);
    EXPECT_EQ(DesktopEntry::unescapeValue(DesktopEntry::escapeValue(" a\\b\nc")), " a\\b\nc");
}

namespace {
const QString identifier = QStringLiteral("com.quorvelle.utils");

QString entryPath() { return testsupport::temporaryHome() + "/.config/autostart/com.quorvelle.utils.desktop"; }

void writeEntry(const QByteArray& text) {
    QDir().mkpath(QFileInfo(entryPath()).absolutePath());
    QFile file(entryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readEntry() {
    QFile file(entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(LinuxAutostart, WritesAQuotedEntryInTheUsersAutostartFolderAndRemovesIt) {
    const QString program = testsupport::temporaryHome() + "/My Apps/quorvelle";
    LinuxAutostart autostart(identifier, "Quorvelle", program);
    EXPECT_EQ(autostart.entryPath(), entryPath());
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::NotRegistered);

    ASSERT_TRUE(autostart.registerApplication());
    const QByteArray expected = "[Desktop Entry]\nType=Application\nName=Quorvelle\nExec=\"" + program.toUtf8() +
                                "\"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    EXPECT_EQ(readEntry(), expected);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(entryPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::Enabled);

    ASSERT_TRUE(autostart.unregisterApplication());
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::NotRegistered);
    EXPECT_TRUE(autostart.unregisterApplication()) << "nothing to remove is no failure";
}

TEST(LinuxAutostart, ReadsTheUsersSwitchAndEntriesThatAreNotOurs) {
    const QString program = QStringLiteral("/opt/quorvelle/bin/quorvelle");
    LinuxAutostart autostart(identifier, "Quorvelle", program);
    struct Case {
        const char* entry;
        Autostart::ItemStatus status;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nExec=\"/opt/quorvelle/bin/quorvelle\"\n", Autostart::ItemStatus::Enabled},
        {"[Desktop Entry]\nExec=/opt/quorvelle/bin/quorvelle --hidden\n", Autostart::ItemStatus::Enabled},
        {"[Desktop Entry]\nExec=\"/opt/quorvelle/bin/quorvelle\"\nHidden=true\n",
         Autostart::ItemStatus::RequiresApproval},
        {"[Desktop Entry]\nExec=\"/opt/quorvelle/bin/quorvelle\"\nX-GNOME-Autostart-enabled=false\n",
         Autostart::ItemStatus::RequiresApproval},
        {"[Desktop Entry]\nHidden=true\n", Autostart::ItemStatus::RequiresApproval},
        {"[Desktop Entry]\nExec=\"/old/place/quorvelle\"\n", Autostart::ItemStatus::NotRegistered},
        {"[Desktop Entry]\nExec=\"/opt/quorvelle/bin/quorvelle\n", Autostart::ItemStatus::NotRegistered},
        {"[Desktop Entry]\nName=Quorvelle\n", Autostart::ItemStatus::NotRegistered},
        {"not a desktop entry", Autostart::ItemStatus::NotRegistered},
    };
    for (const Case& c : cases) {
        writeEntry(c.entry);
        EXPECT_EQ(autostart.status(), c.status) << c.entry;
    }

    // Something else at the entry's path is no entry: a pipe without a writer does not hold the
    // read up, and a huge file is not read.
    writeEntry(QByteArray("[Desktop Entry]\nExec=\"/opt/quorvelle/bin/quorvelle\"\n#")
               + QByteArray(LinuxAutostart::maximumEntrySize, 'x') + "\n");
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::NotRegistered);
    QFile::remove(autostart.entryPath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(autostart.entryPath()).constData(), 0600), 0);
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::NotRegistered);
}

TEST(LinuxAutostart, RegisteringKeepsTheUsersSwitchButReplacesAnotherProgramsEntry) {
    LinuxAutostart autostart(identifier, "Quorvelle", "/opt/q/quorvelle");
    const QByteArray switchedOff = "[Desktop Entry]\nExec=\"/opt/q/quorvelle\"\nHidden=true\n";
    writeEntry(switchedOff);
    ASSERT_TRUE(autostart.registerApplication());
    EXPECT_EQ(readEntry(), switchedOff);
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::RequiresApproval);

    writeEntry("[Desktop Entry]\nExec=/moved/away/quorvelle\n");
    ASSERT_TRUE(autostart.registerApplication());
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::Enabled);
}

TEST(LinuxAutostart, FailuresSayWhatWentWrong) {
    // A file where the folder belongs.
    QFile blocker(testsupport::temporaryHome() + "/.config/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LinuxAutostart autostart(identifier, "Quorvelle", "/opt/q/quorvelle");
    const auto blocked = autostart.registerApplication();
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().description.contains("autostart folder")) << blocked.error().description.toStdString();
    EXPECT_EQ(autostart.status(), Autostart::ItemStatus::NotRegistered);
    QFile::remove(blocker.fileName());

    const auto relative = LinuxAutostart(identifier, "Quorvelle", "bin/quorvelle").registerApplication();
    ASSERT_FALSE(relative);
    EXPECT_TRUE(relative.error().description.contains("not absolute"));
    const auto control = LinuxAutostart(identifier, "Quorvelle", QString("/opt/") + QChar(7)).registerApplication();
    ASSERT_FALSE(control);
    EXPECT_FALSE(QFile::exists(entryPath()));
}

TEST(LinuxAutostart, LocationRule) {
    struct Case {
        const char* path;
        bool unstable;
    };
    const Case cases[] = {
        {"/home/ann/src/quorvelle/build/bin/quorvelle", false}, // a build folder
        {"/tmp/quorvelle/build/bin/quorvelle", false},          // a build in a fresh clone
        {"/opt/quorvelle/bin/quorvelle", false},                // an installed prefix
        {"/usr/bin/quorvelle", false},                          // a package, read-only /usr or not
        {"/media/ann/DISK/quorvelle", false},
        {"/home/ann/.cache/.mount_QuorvXk2/usr/bin/quorvelle", true},
        {"/run/user/1000/.mount_QuorvXk2/AppRun", true},
        {"quorvelle", true},
        {"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxAutostart::isUnstableLocation(c.path), c.unstable) << c.path;

    // The real program: this test's own executable can be started from where it is; a path that
    // is not there cannot.
    EXPECT_FALSE(LinuxAutostart(identifier, "Quorvelle", QCoreApplication::applicationFilePath()).locationIsUnstable());
    EXPECT_TRUE(LinuxAutostart(identifier, "Quorvelle", "/no/such/quorvelle").locationIsUnstable());
}
