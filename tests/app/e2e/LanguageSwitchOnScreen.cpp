// The application's shell on a real X11 screen with a tray: a change of interface language rewords
// the open about panel, the status item and its menu at once, without a restart. Screenshots of
// both languages are left in the build tree to be looked at.

#include "OnScreenSupport.h"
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

using testsupport::itemNamed;
using onscreen::openMenu;
using onscreen::rightClick;
using onscreen::titles;
using onscreen::windowTitled;

QString textOf(QQuickWindow* window, const char* objectName) {
    QQuickItem* item = itemNamed(window->contentItem(), QLatin1String(objectName));
    return item ? item->property("text").toString() : QString();
}

void saveScreen(const QString& name) { onscreen::saveScreen(QStringLiteral(QUORVELLE_RENDER_DIR), name); }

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
    ASSERT_TRUE(onscreen::iconPlaced(*item));

    // English: the menu, then the about panel from it.
    rightClick(*item);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), QStringList({Strings::enUS().menuEnableAwake, Strings::enUS().menuActivateFor, Strings::enUS().menuSettings,
                                         Strings::enUS().menuAbout, Strings::enUS().menuQuit}));
    saveScreen(QStringLiteral("language-menu-en-US.png"));
    onscreen::actionTitled(menu, Strings::enUS().menuAbout)->trigger();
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
    QQuickItem* copyright = itemNamed(about->contentItem(), QStringLiteral("aboutCopyright"));
    ASSERT_NE(copyright, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return copyright->mapToScene(QPointF(0, copyright->height())).y() <= about->height(); }));
    EXPECT_TRUE(onscreen::freshFrame(about));
    saveScreen(QStringLiteral("language-about-pt-BR.png"));

    rightClick(*item);
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu),
              QStringList({pt.menuEnableAwake, pt.menuActivateFor, pt.menuSettings, pt.menuAbout, pt.menuQuit}));
    saveScreen(QStringLiteral("language-menu-pt-BR.png"));
    menu->close();

    delegate.applicationWillTerminate();
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
