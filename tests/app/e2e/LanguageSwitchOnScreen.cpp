// The application's shell on a real X11 screen with a tray: a change of interface language rewords
// the open about panel, the status item and its menu at once, without a restart. Screenshots of
// both languages are left in the build tree to be looked at.

#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/StatusItemController.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace {

QMenu* openMenu() {
    QMenu* menu = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    if (!shown || !QTest::qWaitForWindowExposed(menu->windowHandle()))
        return nullptr;
    // Drawn on the screen: its area no longer shows one flat colour.
    const bool drawn = QTest::qWaitFor([&] {
        const QImage area = QGuiApplication::primaryScreen()->grabWindow(0, menu->x(), menu->y(), menu->width(), menu->height()).toImage();
        return !area.isNull() && area.pixel(area.width() / 2, 8) != area.pixel(2, 2);
    });
    return drawn ? menu : nullptr;
}

// A real right click on the tray icon, as a user makes it: the tray shows the item's menu.
void rightClick(const platform::StatusItem& item) {
    const QPointF middle = platform::LinuxScreens::toQt(*item.frame()).center();
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(int(middle.x())),
                                                  QString::number(int(middle.y())), QStringLiteral("click"),
                                                  QStringLiteral("3")});
}

QStringList titles(QMenu* menu) {
    QStringList found;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            found << action->text();
    }
    return found;
}

QQuickWindow* windowTitled(const QString& title) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->title() == title)
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

// The item of that name among the window's visual items.
QQuickItem* itemNamed(QQuickItem* root, const char* objectName) {
    if (root->objectName() == QLatin1String(objectName))
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, objectName))
            return found;
    }
    return nullptr;
}

QString textOf(QQuickWindow* window, const char* objectName) {
    QQuickItem* item = itemNamed(window->contentItem(), objectName);
    return item ? item->property("text").toString() : QString();
}

void saveScreen(const QString& name) {
    QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name);
}

} // namespace

TEST(LanguageSwitchOnScreen, PortugueseRewordsTheOpenAboutPanelAndTheStatusMenuWithoutARestart) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    platform::Platform platform(platform::Platform::Mode::Native);
    AppDelegate delegate(platform, platform.userDefaults(), platform.clock());
    const auto modules = makeAppModules(delegate, platform);
    for (const auto& module : modules)
        module->attach(delegate.lifecycle());
    delegate.applicationDidFinishLaunching();
    L10n& l10n = L10n::shared();
    ASSERT_EQ(l10n.language(), AppLanguage::enUS);
    platform::StatusItem* item = delegate.statusController()->mainItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->toolTip(), Strings::enUS().statusIdleTooltip);
    // The menu opens under the item once the tray has placed it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->frame() && item->frame()->width() > 0 && item->frame()->minX() > 0; }));

    // English: the menu, then the about panel from it.
    rightClick(*item);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), QStringList({Strings::enUS().menuAbout, Strings::enUS().menuQuit}));
    saveScreen(QStringLiteral("language-menu-en-US.png"));
    menu->actions().first()->trigger();
    menu->close();
    QQuickWindow* about = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (about = windowTitled(Strings::enUS().menuAbout)) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(textOf(about, "aboutCredits"), Strings::enUS().aboutDescription);
    saveScreen(QStringLiteral("language-about-en-US.png"));

    // The pick: the open panel and the status item follow at once.
    ASSERT_TRUE(l10n.setLanguage(AppLanguage::ptBR));
    const Strings& pt = Strings::ptBR();
    ASSERT_TRUE(QTest::qWaitFor([&] { return textOf(about, "aboutCredits") == pt.aboutDescription; }));
    EXPECT_EQ(about->title(), pt.menuAbout);
    EXPECT_TRUE(textOf(about, "aboutVersion").startsWith(pt.versionPrefix + QLatin1Char(' ')));
    EXPECT_EQ(item->toolTip(), pt.statusIdleTooltip);
    // The longer texts fit: the panel grew to show its last line.
    QQuickItem* copyright = itemNamed(about->contentItem(), "aboutCopyright");
    ASSERT_NE(copyright, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyright->mapToScene(QPointF(0, copyright->height())).y() <= about->height(); }));
    QSignalSpy drawn(about, &QQuickWindow::frameSwapped);
    about->update();
    EXPECT_TRUE(drawn.wait(2000));
    saveScreen(QStringLiteral("language-about-pt-BR.png"));

    rightClick(*item);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), QStringList({pt.menuAbout, pt.menuQuit}));
    saveScreen(QStringLiteral("language-menu-pt-BR.png"));
    menu->close();

    delegate.applicationWillTerminate();
}

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    // English at the start, whatever the machine's language.
    qputenv("LANGUAGE", "en_US");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testsupport::makeTemporaryHomeListener());
    return RUN_ALL_TESTS();
}
