#include "AppTreeFixture.h"
#include "core/apps/MouseAppExceptionSupport.h"

using InstalledApps::InstalledApp;

namespace {

QStringList namesAndIds(const QList<InstalledApp>& apps) {
    QStringList list;
    for (const InstalledApp& app : apps)
        list << app.name + QStringLiteral(" (") + app.identity().value_or(QStringLiteral("-")) + QLatin1Char(')');
    return list;
}

class InstalledAppsTest : public AppTreeFixture {
protected:
    void SetUp() override {
        AppTreeFixture::SetUp();
        // The same id in two folders: the user's copy wins, as on the desktop.
        entry(system, QStringLiteral("org.example.Editor.desktop"), QStringLiteral("Editor"),
              QStringLiteral("Name[pt_BR]=Editor de texto\nName[pt]=Editor português\nName[sr@latin]=Uređivač\nIcon=accessories-text-editor"));
        entry(user, QStringLiteral("org.example.Editor.desktop"), QStringLiteral("My Editor"), QStringLiteral("Name[pt_BR]=Meu editor"));
        // Entries that are no application to list.
        entry(system, QStringLiteral("helper.desktop"), QStringLiteral("Helper"), QStringLiteral("NoDisplay=true"));
        entry(user, QStringLiteral("org.example.Gone.desktop"), QStringLiteral("Gone"), QStringLiteral("Hidden=true"));
        entry(system, QStringLiteral("org.example.Gone.desktop"), QStringLiteral("Gone"));
        write(system + QStringLiteral("/site.desktop"), QStringLiteral("[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n"));
        write(system + QStringLiteral("/broken.desktop"), QStringLiteral("Name=No group at all\n"));
        entry(system, QStringLiteral("uninstalled.desktop"), QStringLiteral("Uninstalled"), QStringLiteral("TryExec=/no/such/program"));
        entry(system, QStringLiteral("shell.desktop"), QStringLiteral("Shell"), QStringLiteral("TryExec=sh"));
        // A sub-folder gives an id with a dash.
        entry(system, QStringLiteral("kde4/kate.desktop"), QStringLiteral("Kate"));
        // Names that differ only in case: scan order and identity order disagree.
        entry(user, QStringLiteral("zz.upper.desktop"), QStringLiteral("ZETA"));
        entry(local, QStringLiteral("aa.lower.desktop"), QStringLiteral("zeta"));
        // A link in the user's folder to an entry in the local one: listed once.
        entry(local, QStringLiteral("org.example.Viewer.desktop"), QStringLiteral("Viewer"));
        QFile::link(local + QStringLiteral("/org.example.Viewer.desktop"), user + QStringLiteral("/viewer-link.desktop"));
        entry(flatpak, QStringLiteral("org.flatpak.Paint.desktop"), QStringLiteral("Ärger Paint"));
    }
};

TEST_F(InstalledAppsTest, AScanListsEachApplicationOnceInNameOrder) {
    EXPECT_EQ(namesAndIds(InstalledApps::installedApplications(true, {}, environment)),
              (QStringList{"Ärger Paint (org.flatpak.Paint)", "Kate (kde4-kate)", "My Editor (org.example.Editor)",
                           "Shell (shell)", "Viewer (viewer-link)", "ZETA (zz.upper)", "zeta (aa.lower)"}));
    // Without the system's own: its entries go, the user's copy of a system id stays.
    EXPECT_EQ(namesAndIds(InstalledApps::installedApplications(false, {}, environment)),
              (QStringList{"Ärger Paint (org.flatpak.Paint)", "My Editor (org.example.Editor)", "Viewer (viewer-link)",
                           "ZETA (zz.upper)", "zeta (aa.lower)"}));

    const auto apps = InstalledApps::installedApplications(true, {}, environment);
    const InstalledApp& kate = apps.at(1);
    EXPECT_EQ(kate.id, system + QStringLiteral("/kde4/kate.desktop"));
    EXPECT_EQ(kate.url, QUrl::fromLocalFile(kate.id));
    EXPECT_TRUE(kate.isSystem);
    EXPECT_FALSE(apps.at(0).isSystem);
    EXPECT_FALSE(kate.explicitIdentity);
}

TEST_F(InstalledAppsTest, NamesFollowTheLocaleWithItsFallbacks) {
    QFile::remove(user + QStringLiteral("/org.example.Editor.desktop"));
    struct Case {
        const char* locale;
        const char* name;
    };
    for (const Case c : {Case{"pt_BR", "Editor de texto"}, Case{"pt_BR.UTF-8", "Editor de texto"}, Case{"pt_PT", "Editor português"},
                         Case{"sr_RS@latin", "Uređivač"}, Case{"de_DE", "Editor"}, Case{"C", "Editor"}}) {
        SCOPED_TRACE(c.locale);
        environment.locale = QString::fromLatin1(c.locale);
        EXPECT_EQ(InstalledApps::name(QStringLiteral("org.example.Editor"), environment), QString::fromUtf8(c.name));
        bool listed = false;
        for (const InstalledApp& app : InstalledApps::installedApplications(true, {}, environment))
            listed = listed || app.name == QString::fromUtf8(c.name);
        EXPECT_TRUE(listed);
    }
}

TEST_F(InstalledAppsTest, TheCombinedListAddsRunningProgramsAndDropsRepeatsAndExclusions) {
    const QString tool = executable(home + QStringLiteral("/opt/tool/bin/tool"));
    proc.symlink(QStringLiteral("/proc/700/exe"), home + QStringLiteral("/bin/editor"));
    proc.symlink(QStringLiteral("/proc/701/exe"), tool);
    proc.symlink(QStringLiteral("/proc/702/exe"), tool);
    proc.write(QStringLiteral("/proc/703/comm"), "scratch\n");
    running.setApplications({
        {700, QStringLiteral("Editor"), QStringLiteral("editor"), QStringLiteral("org.example.Editor"), QStringLiteral("notes.txt")},
        {701, QStringLiteral("Tool"), QStringLiteral("tool"), QString(), QStringLiteral("Tool")},
        {702, QStringLiteral("Tool"), QStringLiteral("tool"), QString(), QStringLiteral("Tool 2")}, // same program again
        {703, QString(), QString(), QString(), QString()},                                     // nothing to know it by
        {704, QStringLiteral("Kate"), QStringLiteral("kate"), QStringLiteral("kde4-kate"), QString()},
    });

    EXPECT_EQ(namesAndIds(InstalledApps::installedBundleApplications({}, false, false, environment)),
              (QStringList{"Ärger Paint (org.flatpak.Paint)", "Kate (kde4-kate)", "My Editor (org.example.Editor)", "Shell (shell)",
                           "Viewer (viewer-link)", "zeta (aa.lower)", "ZETA (zz.upper)"}));
    EXPECT_EQ(namesAndIds(InstalledApps::installedBundleApplications({QStringLiteral("shell"), QStringLiteral("kde4-kate")}, true, true,
                                                                     environment)),
              (QStringList{"Ärger Paint (org.flatpak.Paint)", "My Editor (org.example.Editor)", QStringLiteral("Tool (%1)").arg(tool),
                           "Viewer (viewer-link)", "zeta (aa.lower)", "ZETA (zz.upper)"}));
    // Bare executables only where they are accepted.
    EXPECT_EQ(InstalledApps::installedBundleApplications({}, true, false, environment).size(), 7);
}

TEST_F(InstalledAppsTest, ARunningProgramBecomesARecordByItsEntryOrItsExecutable) {
    const QString editorEntry = user + QStringLiteral("/org.example.Editor.desktop");
    const QString tool = executable(home + QStringLiteral("/bin/tool"));
    const QString toolLink = home + QStringLiteral("/tool-link");
    QFile::link(tool, toolLink);
    const std::optional<QString> none;
    const auto app = [&](bool regular, std::optional<QString> id, std::optional<QString> entryPath, std::optional<QString> exe,
                         std::optional<QString> name, bool executables) {
        return InstalledApps::runningApplication(regular, id, entryPath, exe, name, executables, environment);
    };

    EXPECT_FALSE(app(false, QStringLiteral("org.example.Editor"), editorEntry, tool, none, true));
    EXPECT_FALSE(app(true, QString(), editorEntry, tool, none, true)); // an empty id

    const auto fromEntry = app(true, QStringLiteral("org.example.Editor"), editorEntry, tool, none, false);
    ASSERT_TRUE(fromEntry);
    EXPECT_EQ(fromEntry->name, QStringLiteral("My Editor"));
    EXPECT_EQ(fromEntry->id, editorEntry);
    EXPECT_EQ(fromEntry->identity(), QStringLiteral("org.example.Editor"));
    EXPECT_FALSE(fromEntry->explicitIdentity);

    EXPECT_FALSE(app(true, none, none, toolLink, QStringLiteral("Tool"), false));
    const auto byPath = app(true, none, none, toolLink, none, true);
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->explicitIdentity, tool); // links resolved
    EXPECT_EQ(byPath->id, tool);
    EXPECT_EQ(byPath->url, QUrl::fromLocalFile(tool));
    EXPECT_EQ(byPath->name, QStringLiteral("tool"));
    EXPECT_FALSE(byPath->bundleID);

    // An id without an entry keeps the id, with the executable as its location.
    const auto byId = app(true, QStringLiteral("org.example.Unpackaged"), none, tool, QStringLiteral("Unpackaged"), true);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->identity(), QStringLiteral("org.example.Unpackaged"));
    EXPECT_EQ(byId->bundleID, QStringLiteral("org.example.Unpackaged"));
    EXPECT_EQ(byId->url, QUrl::fromLocalFile(tool));
    EXPECT_EQ(byId->name, QStringLiteral("Unpackaged"));

    EXPECT_FALSE(app(true, none, none, home + QStringLiteral("/gone"), none, true)); // no such file
}

TEST_F(InstalledAppsTest, SearchHitsCountOnlyCloseToHome) {
    struct Case {
        QString path;
        bool search;
        bool kept;
    };
    const Case cases[] = {
        {home + QStringLiteral("/Downloads/Tool.desktop"), true, true},
        {home + QStringLiteral("/Tool.DESKTOP"), true, true},
        {home + QStringLiteral("/Library/Tool.desktop"), true, false},
        {home + QStringLiteral("/.hidden/Tool.desktop"), true, false},
        {home + QStringLiteral("/a/b/c/Tool.desktop"), true, false},
        {home + QStringLiteral("/Desktop/X.desktop/Y.desktop"), true, false},
        {QStringLiteral("/opt/elsewhere/Tool.desktop"), true, false},
        {QStringLiteral("/opt/elsewhere/Tool.desktop"), false, true},
        {system + QStringLiteral("/kde4/kate.desktop"), false, false},
        {home + QStringLiteral("/Downloads/notes.txt"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QStringList result = c.search ? InstalledApps::applicationScanPaths({}, {c.path}, home, environment)
                                            : InstalledApps::applicationScanPaths({c.path}, {}, home, environment);
        EXPECT_EQ(result.size(), c.kept ? 1 : 0);
    }
    const QString hit = entry(home + QStringLiteral("/Downloads"), QStringLiteral("Tool.desktop"), QStringLiteral("Downloaded tool"));
    EXPECT_EQ(InstalledApps::applicationScanPaths({hit}, {hit, hit}, home, environment), QStringList{hit});
    EXPECT_TRUE(namesAndIds(InstalledApps::installedApplications(false, {hit}, environment)).contains("Downloaded tool (Tool)"));
}

TEST_F(InstalledAppsTest, AnswersForAnIdentity) {
    EXPECT_EQ(InstalledApps::url(QStringLiteral("kde4-kate"), environment), system + QStringLiteral("/kde4/kate.desktop"));
    EXPECT_EQ(InstalledApps::url(QStringLiteral("org.example.Editor"), environment), user + QStringLiteral("/org.example.Editor.desktop"));
    EXPECT_FALSE(InstalledApps::url(QStringLiteral("org.example.Gone"), environment)); // hidden by the user
    EXPECT_FALSE(InstalledApps::url(QStringLiteral("../applications/kate"), environment));

    EXPECT_EQ(InstalledApps::name(QStringLiteral("org.example.Editor"), environment), QStringLiteral("My Editor"));
    EXPECT_EQ(InstalledApps::name(QStringLiteral("com.example.NotInstalled"), environment), QStringLiteral("com.example.NotInstalled"));
    EXPECT_EQ(InstalledApps::name(QStringLiteral("/usr/local/bin/tool"), environment), QStringLiteral("tool"));

    EXPECT_EQ(InstalledApps::location(home + QStringLiteral("/bin/tool"), environment), QStringLiteral("~/bin"));
    EXPECT_EQ(InstalledApps::location(home + QStringLiteral("/tool"), environment), QStringLiteral("~"));
    EXPECT_EQ(InstalledApps::location(QStringLiteral("/usr/local/bin/tool"), environment), QStringLiteral("/usr/local/bin"));
    EXPECT_EQ(InstalledApps::location(home + QStringLiteral("2/bin/tool"), environment), home + QStringLiteral("2/bin"));
    EXPECT_FALSE(InstalledApps::location(QStringLiteral("org.example.Editor"), environment));

    EXPECT_TRUE(InstalledApps::isInApplicationsFolder(user + QStringLiteral("/kde4/x.desktop"), environment));
    EXPECT_TRUE(InstalledApps::isInApplicationsFolder(flatpak + QStringLiteral("/x.desktop"), environment));
    EXPECT_FALSE(InstalledApps::isInApplicationsFolder(system + QStringLiteral("/x.desktop"), environment));
    EXPECT_FALSE(InstalledApps::isInApplicationsFolder(home + QStringLiteral("/.local/share/applications2/x.desktop"), environment));
    EXPECT_TRUE(InstalledApps::isSystemApplication(system + QStringLiteral("/kde4/kate.desktop"), environment));
    EXPECT_FALSE(InstalledApps::isSystemApplication(system + QStringLiteral("2/kate.desktop"), environment));
}

TEST_F(InstalledAppsTest, TheIdentityOfAPickedFile) {
    const QString tool = executable(home + QStringLiteral("/bin/tool"));
    QFile::link(tool, home + QStringLiteral("/tool-link"));
    const QString link = write(home + QStringLiteral("/site.desktop"), QStringLiteral("[Desktop Entry]\nType=Link\nURL=x\n"));
    const QString app = entry(home + QStringLiteral("/Desktop"), QStringLiteral("org.example.Game.desktop"), QStringLiteral("Game"));

    EXPECT_EQ(MouseAppExceptionSupport::pickedIdentity(QUrl::fromLocalFile(app)), QStringLiteral("org.example.Game"));
    EXPECT_FALSE(MouseAppExceptionSupport::pickedIdentity(QUrl::fromLocalFile(link)));
    EXPECT_EQ(MouseAppExceptionSupport::pickedIdentity(QUrl::fromLocalFile(home + QStringLiteral("/tool-link"))), tool);
    EXPECT_FALSE(MouseAppExceptionSupport::pickedIdentity(QUrl(QStringLiteral("https://example.org/tool"))));
    EXPECT_FALSE(MouseAppExceptionSupport::pickedIdentity(QUrl::fromLocalFile(home + QStringLiteral("/missing"))));

    const auto never = []() -> std::optional<QString> {
        ADD_FAILURE() << "the path is not asked for when there is an id";
        return std::nullopt;
    };
    EXPECT_EQ(MouseAppExceptionSupport::identity(QString(), never), QString());
    EXPECT_EQ(MouseAppExceptionSupport::identity(std::nullopt, [&] { return std::optional<QString>(home + QStringLiteral("/tool-link")); }), tool);
    EXPECT_FALSE(MouseAppExceptionSupport::identity(std::nullopt, [] { return std::optional<QString>(QStringLiteral("bin/tool")); }));
    EXPECT_FALSE(MouseAppExceptionSupport::identity(std::nullopt, [] { return std::optional<QString>(); }));
    EXPECT_TRUE(MouseAppExceptionSupport::isExecutablePathIdentity(QStringLiteral("/usr/bin/x")));
    EXPECT_FALSE(MouseAppExceptionSupport::isExecutablePathIdentity(QStringLiteral("org.example.X")));
}

} // namespace
