#include "AppTreeFixture.h"
#include "app/apppicker/AppBundleListModel.h"
#include "app/apppicker/AppPickerModel.h"
#include "platform/ui/SimDialogService.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using InstalledApps::InstalledApp;

namespace {

InstalledApp app(const QString& name, std::optional<QString> bundleID, const QString& path, std::optional<QString> explicitIdentity = {}) {
    InstalledApp a;
    a.id = explicitIdentity.value_or(path);
    a.name = name;
    a.bundleID = std::move(bundleID);
    a.url = QUrl::fromLocalFile(path);
    a.explicitIdentity = std::move(explicitIdentity);
    return a;
}

QStringList names(const QList<InstalledApp>& apps) {
    QStringList list;
    for (const InstalledApp& a : apps)
        list << a.name;
    return list;
}

class AppPickerModelTest : public AppTreeFixture {
protected:
    std::unique_ptr<AppPickerModel> picker(QList<InstalledApp> apps, AppPickerModel::Options options = {}) {
        auto model = std::make_unique<AppPickerModel>(options, [apps] { return apps; }, dialogs);
        model->loadAppsIfNeeded();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }, 10000));
        return model;
    }

    platform::SimDialogService dialogs;
    const QList<InstalledApp> apps{
        app(QStringLiteral("Café Remote"), QStringLiteral("org.example.Remote"), QStringLiteral("/usr/share/applications/org.example.Remote.desktop")),
        app(QStringLiteral("editor"), QStringLiteral("com.vendor.Editor"), QStringLiteral("/usr/share/applications/com.vendor.Editor.desktop")),
        app(QStringLiteral("Mail"), QStringLiteral("com.vendor.Mail"), QStringLiteral("/usr/share/applications/com.vendor.Mail.desktop")),
        app(QStringLiteral("tool"), std::nullopt, QStringLiteral("/opt/tools/bin/tool"), QStringLiteral("/opt/tools/bin/tool")),
        app(QStringLiteral("Loose"), std::nullopt, QStringLiteral("/home/someone/Loose.desktop")),
    };
};

TEST_F(AppPickerModelTest, TheQueryFiltersByNameIdAndIdentityIgnoringCaseButNotAccents) {
    auto model = picker(apps);
    struct Case {
        const char* query;
        QStringList shown;
    };
    const QStringList everything = names(apps);
    const Case cases[] = {
        {"", everything},
        {" \n\t ", everything},
        {"EDIT", {"editor"}},
        {"  mail\n", {"Mail"}},
        {"vendor", {"editor", "Mail"}},       // part of the id, no name matches
        {"tools/bin", {"tool"}},              // part of an executable-path identity
        {"cafe", {}},                          // accents count
        {"CAFÉ", {"Café Remote"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        model->setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(names(model->filteredApps()), c.shown);
        EXPECT_EQ(model->rowCount(), c.shown.size());
        EXPECT_EQ(model->listState(), c.shown.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list"));
    }
}

TEST_F(AppPickerModelTest, SecondLinesTellAppsApart) {
    auto model = picker(apps);
    const auto detail = [&](int row) {
        const QModelIndex index = model->index(row);
        return std::pair{model->data(index, AppPickerModel::DetailRole).toString(),
                         model->data(index, AppPickerModel::DetailElidesHeadRole).toBool()};
    };
    EXPECT_EQ(detail(0), std::pair(QStringLiteral("org.example.Remote"), false));
    EXPECT_EQ(detail(3), std::pair(QStringLiteral("/opt/tools/bin"), true)); // the executable's folder
    EXPECT_EQ(detail(4), std::pair(QStringLiteral("/home/someone/Loose.desktop"), false));
    EXPECT_TRUE(model->data(model->index(0), AppPickerModel::IconSourceRole).toString().startsWith(QStringLiteral("image://quorvelle-apps/icon/")));
}

TEST_F(AppPickerModelTest, LoadsInTheBackgroundOnceAndAgainOnlyAfterAnEmptyLoad) {
    std::atomic<int> loads{0};
    std::atomic<bool> empty{true};
    const QList<InstalledApp> list = apps;
    AppPickerModel model({}, [&, list] {
        ++loads;
        return empty ? QList<InstalledApp>{} : list;
    }, dialogs);
    EXPECT_EQ(model.listState(), QStringLiteral("empty"));

    QSignalSpy loading(&model, &AppPickerModel::isLoadingChanged);
    model.loadAppsIfNeeded();
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.listState(), QStringLiteral("loading"));
    model.loadAppsIfNeeded(); // a load is running
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 10000));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(model.listState(), QStringLiteral("empty"));

    // The query works during a load and applies when the apps arrive.
    empty = false;
    model.setQuery(QStringLiteral("mail"));
    model.loadAppsIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading(); }, 10000));
    EXPECT_EQ(names(model.filteredApps()), QStringList{"Mail"});
    model.loadAppsIfNeeded(); // loaded: nothing more
    QTest::qWait(20);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(loading.count(), 4);

    // A picker closed before its load ends drops the result.
    auto closed = std::make_unique<AppPickerModel>(AppPickerModel::Options{}, [list] { return list; }, dialogs);
    closed->loadAppsIfNeeded();
    closed.reset();
    testsupport::drainMainQueue();
}

TEST_F(AppPickerModelTest, ChoosingReportsTheAppOrItsLocation) {
    auto model = picker(apps, {false, true, false});
    QList<QUrl> selected;
    model->onSelect = [&](const QUrl& url) { selected << url; };
    model->choose(2);
    EXPECT_EQ(selected, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/com.vendor.Mail.desktop"))});

    std::optional<InstalledApp> chosen;
    model->onSelectApp = [&](const InstalledApp& a) { chosen = a; };
    model->choose(3);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, QStringLiteral("tool"));
    EXPECT_EQ(selected.size(), 1);
    model->choose(99);

    // Browsing: a cancelled panel changes nothing; a chosen file goes to onSelect.
    model->browse();
    EXPECT_EQ(selected.size(), 1);
    dialogs.answerNextOpen(QStringLiteral("/home/someone/Game.desktop"));
    model->browse();
    EXPECT_EQ(selected.last(), QUrl::fromLocalFile(QStringLiteral("/home/someone/Game.desktop")));
    EXPECT_EQ(dialogs.openRequests().first().nameFilters, QStringList{QStringLiteral("*.desktop")});
    EXPECT_FALSE(model->isBrowsingApplications());

    auto executables = picker(apps, {false, true, true});
    executables->browse();
    EXPECT_EQ(dialogs.openRequests().last().nameFilters, (QStringList{QStringLiteral("*.desktop"), QStringLiteral("*")}));

    bool cancelled = false;
    model->onCancel = [&] { cancelled = true; };
    model->cancel();
    EXPECT_TRUE(cancelled);
}

TEST_F(AppPickerModelTest, TheCompactFormHasItsOwnSizes) {
    const QVariantMap regular = picker({})->metrics();
    const QVariantMap compact = picker({}, {true, false, false})->metrics();
    EXPECT_EQ(regular.value("fixedWidth").toInt(), 520);
    EXPECT_EQ(regular.value("fixedHeight").toInt(), 560);
    EXPECT_EQ(regular.value("listHeight").toInt(), -1);
    EXPECT_EQ(compact.value("fixedWidth").toInt(), 0);
    EXPECT_EQ(compact.value("listHeight").toInt(), 235);
    EXPECT_EQ(compact.value("statusHeight").toInt(), 150);
    EXPECT_EQ(compact.value("rowIconSize").toInt(), 20);
    EXPECT_EQ(regular.value("rowIconSize").toInt(), 28);
}

class AppBundleListModelTest : public AppTreeFixture {
protected:
    void SetUp() override {
        AppTreeFixture::SetUp();
        entry(user, QStringLiteral("org.example.Browser.desktop"), QStringLiteral("browser"));
        entry(user, QStringLiteral("com.other.Browser.desktop"), QStringLiteral("Browser"));
        entry(system, QStringLiteral("org.example.Mail.desktop"), QStringLiteral("Mail"));
        tool = executable(home + QStringLiteral("/bin/tool"));
    }

    std::unique_ptr<AppBundleListModel> list(const QStringList& ids, AppBundleListModel::Options options = {}) {
        return std::make_unique<AppBundleListModel>(AppBundleListModel::Texts{QStringLiteral("Ignored apps"), QStringLiteral("Caption"),
                                                                              QStringLiteral("Add app…"), QStringLiteral("Remove")},
                                                    ids, options, dialogs, environment);
    }

    platform::SimDialogService dialogs;
    QString tool;
};

TEST_F(AppBundleListModelTest, RowsSortByNameThenIdentityAndShowWhatIsKnown) {
    auto model = list({QStringLiteral("org.example.Mail"), QStringLiteral("zz.not.Installed"), tool, QStringLiteral("org.example.Browser"),
                       QStringLiteral("com.other.Browser")});
    EXPECT_EQ(model->sortedBundleIDs(), (QStringList{QStringLiteral("com.other.Browser"), QStringLiteral("org.example.Browser"),
                                                     QStringLiteral("org.example.Mail"), tool, QStringLiteral("zz.not.Installed")}));
    EXPECT_EQ(model->countText(), QStringLiteral("5"));
    EXPECT_TRUE(model->isExpanded());

    const auto role = [&](int row, int role) { return model->data(model->index(row), role).toString(); };
    EXPECT_EQ(role(3, AppBundleListModel::NameRole), QStringLiteral("tool"));
    EXPECT_EQ(role(3, AppBundleListModel::LocationRole), QStringLiteral("~/bin"));
    EXPECT_EQ(role(3, AppBundleListModel::HelpRole), tool);
    EXPECT_EQ(role(4, AppBundleListModel::NameRole), QStringLiteral("zz.not.Installed"));
    EXPECT_EQ(role(4, AppBundleListModel::LocationRole), QString());
    EXPECT_EQ(role(4, AppBundleListModel::HelpRole), QString());

    auto empty = list({});
    EXPECT_FALSE(empty->isExpanded());
    EXPECT_EQ(empty->countText(), QString());
    QSignalSpy changed(empty.get(), &AppBundleListModel::bundleIDsChanged);
    empty->setBundleIDs({QStringLiteral("org.example.Mail")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(empty->countText(), QStringLiteral("1"));
    EXPECT_FALSE(empty->isExpanded()); // follows the user from here on
}

TEST_F(AppBundleListModelTest, AddingGoesThroughThePickerAndRemovingThroughTheHost) {
    auto model = list({QStringLiteral("org.example.Mail")});
    QSignalSpy added(model.get(), &AppBundleListModel::addRequested);
    QSignalSpy removed(model.get(), &AppBundleListModel::removeRequested);

    model->remove(QStringLiteral("org.example.Mail"));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().first().toString(), QStringLiteral("org.example.Mail"));

    // The picker lists every installed app but the ones already in the list.
    model->openPicker();
    ASSERT_TRUE(model->showingAppPicker());
    AppPickerModel* picker = model->picker();
    picker->loadAppsIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->isLoading(); }, 10000));
    EXPECT_EQ(names(picker->filteredApps()), (QStringList{"Browser", "browser"})); // equal names by identity
    picker->choose(1);
    EXPECT_FALSE(model->showingAppPicker());
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.last().first().toString(), QStringLiteral("org.example.Browser"));

    // Browsing: an app entry anywhere, even one already listed, goes to the host.
    const QString elsewhere = entry(home + QStringLiteral("/Downloads"), QStringLiteral("org.example.Mail.desktop"), QStringLiteral("Mail"));
    dialogs.answerNextOpen(elsewhere);
    model->openPicker();
    model->picker()->browse();
    EXPECT_FALSE(model->showingAppPicker());
    EXPECT_EQ(added.last().first().toString(), QStringLiteral("org.example.Mail"));

    // An executable where none are accepted: the sheet closes, nothing is added.
    dialogs.answerNextOpen(tool);
    model->openPicker();
    model->picker()->browse();
    EXPECT_FALSE(model->showingAppPicker());
    EXPECT_EQ(added.count(), 2);

    // Cancelling calls neither.
    model->openPicker();
    model->picker()->cancel();
    EXPECT_FALSE(model->showingAppPicker());
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(removed.count(), 1);

    auto executables = list({}, {true, true});
    QSignalSpy executableAdded(executables.get(), &AppBundleListModel::addRequested);
    dialogs.answerNextOpen(tool);
    executables->openPicker();
    EXPECT_TRUE(executables->picker()->canBrowseApplications());
    executables->picker()->browse();
    ASSERT_EQ(executableAdded.count(), 1);
    EXPECT_EQ(executableAdded.first().first().toString(), tool);
}

} // namespace
