// The application's shell on a real X11 screen with a tray: a change of interface language rewords
// the open about panel, the status item and its menu at once, without a restart; in German, French
// and Spanish the settings window, the menu panel and the status menu hold their longer texts.
// Screenshots of each language are left in the build tree to be looked at.

#include "OnScreenSupport.h"
#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/StatusItem.h"
#include "settings/SettingsRouter.h"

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

// The whole application with its modules, started as at launch and ended as at quit.
struct StartedApp {
    platform::Platform platform{platform::Platform::Mode::Native};
    AppDelegate delegate{platform, platform.userDefaults(), platform.clock()};
    std::vector<std::unique_ptr<AppModule>> modules = makeAppModules(delegate, platform);

    StartedApp() {
        for (const auto& module : modules)
            module->attach(delegate.lifecycle());
        delegate.applicationDidFinishLaunching();
    }
    ~StartedApp() { delegate.applicationWillTerminate(); }
};

// Visible one-line texts wider than the box they were given that neither wrap nor elide: they run
// into what lies beside them or are cut mid-letter by the edge of the view.
QStringList overrunningTexts(QQuickItem* item) {
    QStringList found;
    if (!item->isVisible() || item->opacity() == 0.0)
        return found;
    if (item->inherits("QQuickText")) {
        const bool elides = item->property("elide").toInt() != Qt::ElideNone;
        const bool wraps = item->property("wrapMode").toInt() != 0;
        if (!elides && !wraps && item->width() > 0 && item->implicitWidth() > item->width() + 1.0)
            found << item->property("text").toString();
    }
    for (QQuickItem* child : item->childItems())
        found << overrunningTexts(child);
    return found;
}

} // namespace

TEST(LanguageSwitchOnScreen, PortugueseRewordsTheOpenAboutPanelAndTheStatusMenuWithoutARestart) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    StartedApp app;
    AppDelegate& delegate = app.delegate;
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
}

TEST(LanguageSwitchOnScreen, GermanFrenchAndSpanishRewordTheOpenSettingsWindowThePanelAndTheMenuAndFitThem) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    StartedApp app;
    AppDelegate& delegate = app.delegate;
    // What a new user who chose a few features sees: keep awake and Bluetooth sleep on the energy
    // page, the link cleaner and the process killer on pages of their own.
    FeatureRuntime::shared().setAvailable({AppFeature::keepAwake, AppFeature::bluetoothSleep, AppFeature::urlCleaner,
                                           AppFeature::killProcess},
                                          true, false);
    L10n& l10n = L10n::shared();
    platform::StatusItem* item = delegate.statusController()->mainItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(onscreen::iconPlaced(*item));

    // The settings window stays open while the language changes under it.
    rightClick(*item);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    onscreen::actionTitled(menu, l10n.s().menuSettings)->trigger();
    menu->close();
    QQuickWindow* settings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = windowTitled(l10n.s().settingsTitle)) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    SettingsRouter& router = SettingsRouter::shared();
    const std::pair<SettingsPage, const char*> pages[] = {
        {SettingsPage::general, "general"},         {SettingsPage::features, "features"},
        {SettingsPage::energy, "energy"},           {SettingsPage::urlCleaner, "link-cleaner"},
        {SettingsPage::killProcess, "processes"},   {SettingsPage::shortcuts, "shortcuts"},
        {SettingsPage::advanced, "advanced"},       {SettingsPage::about, "about"},
    };

    for (const AppLanguage language : {AppLanguage::de, AppLanguage::fr, AppLanguage::es}) {
        const QString code = AppLanguageSupport::rawValue(language);
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(l10n.setLanguage(language));
        const Strings& s = l10n.s();
        ASSERT_TRUE(QTest::qWaitFor([&] { return settings->title() == s.settingsTitle; }));
        for (const auto& [page, name] : pages) {
            SCOPED_TRACE(name);
            router.setPage(page);
            ASSERT_TRUE(QTest::qWaitFor([&] { return router.page() == page; }));
            EXPECT_TRUE(onscreen::freshFrame(settings));
            EXPECT_EQ(overrunningTexts(settings->contentItem()).join(u'|').toStdString(), "");
            saveScreen(QStringLiteral("language-settings-%1-%2.png").arg(QLatin1String(name), code));
        }

        rightClick(*item);
        menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(titles(menu), QStringList({s.menuEnableAwake, s.menuActivateFor, s.menuSettings, s.menuAbout, s.menuQuit}));
        EXPECT_LE(menu->sizeHint().width(), menu->width());
        saveScreen(QStringLiteral("language-menu-%1.png").arg(code));
        menu->close();

        // The panel, opened with a click on the icon as a user does.
        ASSERT_TRUE(onscreen::clickAt(platform::LinuxScreens::toQt(*item->frame()).center().toPoint()));
        QQuickWindow* panel = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* window = qobject_cast<platform::LinuxPopoverWindow*>(&delegate.popover()->window());
            panel = window ? window->quickWindow() : nullptr;
            return delegate.popover()->isShown() && panel && panel->isExposed();
        }));
        EXPECT_TRUE(onscreen::freshFrame(panel));
        EXPECT_EQ(overrunningTexts(panel->contentItem()).join(u'|').toStdString(), "");
        saveScreen(QStringLiteral("language-panel-%1.png").arg(code));
        QTest::keyClick(panel, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }));
    }
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
