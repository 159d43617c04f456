// The settings window of the real application on an X11 screen with a tray, driven by real input
// (XTest through xdotool): "Settings…" from the status menu opens it at its minimum size on a
// small screen; typing in the search field, the arrows and Return open a result's page with its
// section highlighted; Ctrl+[ and the mouse's back button go back. Screenshots of each step are
// left in the build tree to be looked at.

#include "OnScreenSupport.h"
#include "TestEnvironment.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/StatusItemController.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/ui/StatusItem.h"
#include "settings/SettingsRouter.h"
#include "settings/SettingsViewModel.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

using onscreen::centreOf;
using onscreen::clickAt;
using testsupport::itemNamed;
using onscreen::xdotool;

void saveScreen(const QString& name) { onscreen::saveScreen(QStringLiteral(QUORVELLE_RENDER_DIR), name); }

FeatureSettingsDestination at(SettingsPage page, std::optional<SettingsSectionAnchor> anchor = std::nullopt) {
    return {page, anchor};
}

} // namespace

TEST(SettingsWindowOnScreen, OpensFromTheStatusMenuSearchesAndGoesBack) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    QUORVELLE_REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool");
    platform::Platform platform(platform::Platform::Mode::Native);
    AppDelegate delegate(platform, platform.userDefaults(), platform.clock());
    const auto modules = makeAppModules(delegate, platform);
    for (const auto& module : modules)
        module->attach(delegate.lifecycle());
    delegate.applicationDidFinishLaunching();
    // A new user has few features; keep awake and Bluetooth sleep give the energy page sections to
    // scroll to.
    FeatureRuntime::shared().setAvailable({AppFeature::keepAwake, AppFeature::bluetoothSleep},
                                          true, false);
    const Strings& s = L10n::shared().s();
    SettingsRouter& router = SettingsRouter::shared();

    platform::StatusItem* item = delegate.statusController()->mainItem();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(onscreen::iconPlaced(*item));

    // "Settings…" from the status menu, clicked on the screen.
    onscreen::rightClick(*item);
    QMenu* menu = onscreen::openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(onscreen::titles(menu).contains(s.menuSettings));
    QAction* settings = onscreen::actionTitled(menu, s.menuSettings);
    ASSERT_TRUE(clickAt(menu->mapToGlobal(menu->actionGeometry(settings).center())));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = onscreen::windowTitled(s.settingsTitle)) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The screen leaves less than the preferred height: the window opens at its minimum size.
    EXPECT_EQ(window->size(), QSize(772, 528));
    EXPECT_EQ(window->minimumSize(), QSize(772, 528));
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("settings-opened.png"));

    // Typing in the search field, the arrows and Return.
    QQuickItem* field = itemNamed(window->contentItem(), QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(clickAt(centreOf(field)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("awake")}));
    QQuickItem* results = itemNamed(window->contentItem(), QStringLiteral("searchResults"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return results->isVisible() && field->property("text") == QStringLiteral("awake"); }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Up")}));
    QTest::qWait(100); // only the picture waits for the two keys; the steps after it wait for their outcome
    saveScreen(QStringLiteral("settings-search-results.png"));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.destination() == at(SettingsPage::energy, SettingsSectionAnchor::keepAwake); }));
    QQuickItem* highlight = itemNamed(window->contentItem(), QStringLiteral("sectionHighlight"));
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlight->isVisible() && highlight->opacity() == 1.0; }));
    EXPECT_FALSE(results->isVisible());
    EXPECT_TRUE(onscreen::freshFrame(window));
    saveScreen(QStringLiteral("settings-section-highlighted.png"));

    // Ctrl+[ goes back, Ctrl+] forward again, and the mouse's back button back once more.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+bracketleft")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.destination() == at(SettingsPage::general); }));
    saveScreen(QStringLiteral("settings-after-ctrl-bracket.png"));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+bracketright")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.page() == SettingsPage::energy; }));
    QQuickItem* page = itemNamed(window->contentItem(), QStringLiteral("pageFlickable"));
    ASSERT_TRUE(clickAt(centreOf(page), 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.destination() == at(SettingsPage::general); }));
    saveScreen(QStringLiteral("settings-after-back-button.png"));
    EXPECT_FALSE(router.canGoBack([](SettingsPage) { return true; }));

    // With every feature installed, each sidebar row leads to a page with something in it: the
    // page's own view, or a view in every card it shows. What this build has no view for is not
    // offered at all.
    QList<AppFeature> everything(allAppFeatures.begin(), allAppFeatures.end());
    FeatureRuntime::shared().setAvailable(everything, true, false);
    auto* root = window->contentItem()->childItems().value(0);
    ASSERT_NE(root, nullptr);
    auto* model = root->property("model").value<SettingsViewModel*>();
    ASSERT_NE(model, nullptr);
    QStringList keys;
    for (const QVariant& row : model->sidebarRows())
        if (row.toMap().value(QStringLiteral("kind")) == QStringLiteral("row"))
            keys << row.toMap().value(QStringLiteral("key")).toString();
    ASSERT_FALSE(keys.isEmpty());
    for (const QString& key : std::as_const(keys)) {
        model->activateSidebarRow(key);
        bool filled = !model->pageView().isEmpty();
        if (!filled) {
            const QVariantList sections = model->pageSections();
            filled = !sections.isEmpty() && std::all_of(sections.begin(), sections.end(), [](const QVariant& section) {
                return !section.toMap().value(QStringLiteral("view")).toUrl().isEmpty();
            });
        }
        EXPECT_TRUE(filled) << key.toStdString() << " shows an empty page";
        QQuickItem* content = itemNamed(window->contentItem(), QStringLiteral("pageColumn"));
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return content->height() > 120; })) << key.toStdString();
    }
    saveScreen(QStringLiteral("settings-last-sidebar-row.png"));

    delegate.applicationWillTerminate();
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
