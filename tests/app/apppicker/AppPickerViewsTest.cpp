#include "AppTreeFixture.h"
#include "QmlWarningCollector.h"
#include "app/apppicker/AppBundleListModel.h"
#include "app/apppicker/AppPickerModel.h"
#include "app/apppicker/AppPickerViews.h"
#include "app/look/AppAppearanceController.h"
#include "app/look/ViewEngine.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/SimAppearance.h"
#include "platform/ui/SimDialogService.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace {

class AppPickerViewsTest : public AppTreeFixture {
protected:
    void SetUp() override {
        AppTreeFixture::SetUp();
        appearance = std::make_unique<AppAppearanceController>(appearanceDefaults, desktop);
        AppAppearanceController::setShared(appearance.get());
        engine = std::make_unique<QQmlEngine>();
        ViewEngine::prepare(*engine);
        warnings = std::make_unique<testsupport::QmlWarningCollector>(*engine);
    }
    void TearDown() override {
        EXPECT_EQ(warnings->warnings(), QStringList());
        warnings.reset();
        engine.reset();
        AppAppearanceController::setShared(nullptr);
    }

    QQuickItem* make(const QString& name, QObject* model) {
        QQmlComponent component(engine.get(), AppPickerViews::viewUrl(name));
        QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (made)
            made->setParent(&owner);
        return qobject_cast<QQuickItem*>(made);
    }

    // Shows `item` at its own size in a window and grabs it once `ready` holds.
    QImage render(QQuickItem* item, const std::function<bool()>& ready = [] { return true; }) {
        QQuickWindow window;
        window.setColor(Qt::white);
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(item->implicitWidth(), item->implicitHeight()));
        window.resize(int(item->width()), int(item->height()));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(QTest::qWaitFor(ready, 10000));
        QTest::qWait(50); // the images of the rows
        const QImage image = window.grabWindow();
        item->setParentItem(nullptr);
        return image;
    }

    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }

    void installSomeApps() {
        for (const auto& [file, name, icon] : {std::tuple{"org.gnome.TextEditor", "Text Editor", "accessories-text-editor"},
                                               std::tuple{"firefox-esr", "Firefox ESR", "web-browser"},
                                               std::tuple{"org.example.Files", "Files", "system-file-manager"},
                                               std::tuple{"org.example.Terminal", "Terminal", "utilities-terminal"},
                                               std::tuple{"org.example.Missing", "A program without an icon", "no-such-icon"}})
            entry(user, QLatin1String(file) + QStringLiteral(".desktop"), QLatin1String(name), QStringLiteral("Icon=") + QLatin1String(icon));
    }

    platform::SimDialogService dialogs;
    platform::SimUserDefaults appearanceDefaults;
    platform::SimAppearance desktop;
    std::unique_ptr<AppAppearanceController> appearance;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<testsupport::QmlWarningCollector> warnings;
    QObject owner;
};

TEST_F(AppPickerViewsTest, ThePickerLoadsListsFiltersAndShowsItsEmptyState) {
    installSomeApps();
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        const InstalledApps::Environment env = environment;
        auto* model = new AppPickerModel({compact, !compact, false}, [env] { return InstalledApps::installedApplications(false, {}, env); },
                                         dialogs, &owner);
        QQuickItem* view = make(QStringLiteral("AppPickerView"), model);
        ASSERT_NE(view, nullptr);
        if (!compact) {
            EXPECT_EQ(view->implicitWidth(), 520);
            EXPECT_EQ(view->implicitHeight(), 560);
        }
        const QImage list = render(view, [&] { return model->listState() == QStringLiteral("list"); });
        EXPECT_EQ(model->rowCount(), 5);
        save(list, compact ? QStringLiteral("app-picker-compact") : QStringLiteral("app-picker"));

        model->setQuery(QStringLiteral("nothing matches this"));
        save(render(view), compact ? QStringLiteral("app-picker-compact-empty") : QStringLiteral("app-picker-empty"));
    }
}

TEST_F(AppPickerViewsTest, TheAppListShowsItsRowsAndOpensThePickerInASheet) {
    installSomeApps();
    const QString tool = executable(home + QStringLiteral("/.local/bin/a-tool-with-a-long-name"));
    auto* model = new AppBundleListModel({QStringLiteral("Ignored apps"), QStringLiteral("Copies from these apps are not kept in the history."),
                                          QStringLiteral("Add app…"), QStringLiteral("Remove")},
                                         {QStringLiteral("org.example.Terminal"), tool, QStringLiteral("com.example.NotInstalled"),
                                          QStringLiteral("firefox-esr")},
                                         {true, true}, dialogs, environment, &owner);
    QQuickItem* view = make(QStringLiteral("AppBundleList"), model);
    ASSERT_NE(view, nullptr);
    view->setWidth(420);
    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(640, 640);
    view->setParentItem(window.contentItem());
    view->setPosition(QPointF(20, 20));
    view->setWidth(420);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    save(window.grabWindow(), QStringLiteral("app-list"));

    model->openPicker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->picker() && model->picker()->listState() == QStringLiteral("list"); }, 10000));
    QTest::qWait(50);
    save(window.grabWindow(), QStringLiteral("app-list-with-picker"));
    model->picker()->cancel();
    EXPECT_FALSE(model->showingAppPicker());

    model->setExpanded(false);
    QTest::qWait(20);
    save(window.grabWindow(), QStringLiteral("app-list-closed"));
    view->setParentItem(nullptr);
}

} // namespace
