// The panel's own sections in the real application on an X11 screen with a tray, driven with the
// real pointer: "Lock the screen" closes the popover and then locks (against the simulated
// session), and a quick-control switch writes its setting and re-syncs its feature. Screenshots in
// light and dark land in renders/ to be looked at.

#include "OnScreenSupport.h"
#include "app/look/AppAppearanceController.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/MenuPanelHost.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "core/features/FeatureServices.h"
#include "core/settings/DefaultsKey.h"
#include "panel/MenuPanelModel.h"
#include "panelcontent/PanelContentSources.h"
#include "platform/Platform.h"
#include "platform/desktop/SimSystemActions.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxPopoverWindow.h"

#include <QtCore/QStandardPaths>
#include <QtQuickTest/quicktest.h>

inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }

namespace {

using testsupport::itemNamed;

bool click(QQuickItem* item) {
    return item && item->isVisible() && onscreen::clickAt(onscreen::centreOf(item));
}

// The application as main() makes it, its session actions simulated, and the popover's closing
// handed to the panel's sections as the shell will hand it.
struct App {
    platform::Platform platform{platform::Platform::Mode::Native};
    platform::SimSystemActions actions;
    AppDelegate delegate{platform, platform.userDefaults(), platform.clock()};
    std::vector<std::unique_ptr<AppModule>> modules = makeAppModules(delegate, platform);
    QStringList syncs;
    QStringList closes;

    App() {
        platform.useSystemActions(&actions);
        for (const auto& module : modules)
            module->attach(delegate.lifecycle());
        delegate.setQuitHandler([] {});
        delegate.applicationDidFinishLaunching();
        PanelContentSources::shared().closePopover = [this] {
            closes << (actions.isLocked() ? QStringLiteral("after the lock") : QStringLiteral("before the lock"));
            delegate.popover()->closePopover(true, 0, false);
        };
        // After the first run's preparation: the quick toggles and "quit on close", its services
        // standing in for the feature's own.
        platform.userDefaults().setValue(availabilityKey(AppFeature::quickToggles), true);
        platform.userDefaults().setValue(availabilityKey(AppFeature::autoQuit), true);
        FeatureServices::shared().bind(AppFeature::autoQuit, [this] { syncs << QStringLiteral("autoQuit"); });
    }
    ~App() {
        delegate.applicationWillTerminate();
        platform.useSystemActions(nullptr);
    }

    MenuPanelModel& panel() { return delegate.panelHost()->model(); }
    QQuickItem* view() { return delegate.panelHost()->view(); }
    platform::StatusItem* item() { return delegate.statusController()->mainItem(); }
    QQuickWindow* popoverWindow() {
        auto* window = qobject_cast<platform::LinuxPopoverWindow*>(&delegate.popover()->window());
        return window ? window->quickWindow() : nullptr;
    }
    bool shown() { return delegate.popover()->isShown(); }

    bool iconPlaced() {
        return item() && onscreen::iconPlaced(*item());
    }
    // Opens the popover with a click on the icon and waits until it has the panel's size.
    bool openPanel() {
        onscreen::clickAt(platform::LinuxScreens::toQt(*item()->frame()).center().toPoint());
        return QTest::qWaitFor([&] { return shown() && view() && popoverWindow(); }, 5000) &&
               QTest::qWaitForWindowExposed(popoverWindow()) && settled();
    }
    QQuickItem* content() {
        QQuickItem* loader = itemNamed(view(), QStringLiteral("sectionContent"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    bool settled() {
        return QTest::qWaitFor([&] {
            QQuickWindow* w = popoverWindow();
            QQuickItem* c = content();
            return w && w->isVisible() && !QQuickTest::qIsPolishScheduled(w) && w->height() == qRound(panel().panelHeight()) &&
                   (!c || std::abs(panel().measuredSectionHeight() - c->implicitHeight()) < 0.5);
        }, 5000);
    }
    bool showSection(const QString& id) {
        return click(itemNamed(view(), QStringLiteral("stripButton-") + id)) &&
               QTest::qWaitFor([&] { return panel().activeSectionRaw() == id; }, 5000) && settled();
    }
    void screenshot(const QString& name) {
        QQuickWindow* w = popoverWindow();
        onscreen::freshFrame(w);
        const QRect area = QRect(w->position(), w->size()).adjusted(-30, -30, 30, 30);
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png"));
    }
};

} // namespace

TEST(PanelContentOnScreen, AQuickToggleRunsAfterThePopoverClosedAndASwitchWritesItsSetting) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    QUORVELLE_REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool");
    App app;
    ASSERT_TRUE(app.iconPlaced());

    // The quick toggles: "Lock the screen" closes the popover first, then the session locks.
    ASSERT_TRUE(app.openPanel());
    ASSERT_TRUE(app.showSection(QStringLiteral("toggles")));
    app.screenshot(QStringLiteral("on-screen-toggles-light"));
    QQuickItem* lock = itemNamed(app.view(), QStringLiteral("toggle-lockScreen"));
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(click(itemNamed(lock, QStringLiteral("mainButton"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.actions.isLocked(); }, 5000));
    EXPECT_EQ(app.closes, QStringList({"before the lock"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app.shown(); }, 5000));
    EXPECT_EQ(app.actions.calls(), QStringList({"lockScreen"}));

    // The quick controls: a category opens, and the switch writes its setting.
    app.delegate.popover()->forgetRecentClose(); // opens again at once, past the recent-close guard
    ASSERT_TRUE(app.openPanel());
    ASSERT_TRUE(app.showSection(QStringLiteral("controls")));
    ASSERT_TRUE(click(itemNamed(app.view(), QStringLiteral("header-windows"))));
    QQuickItem* autoQuit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        autoQuit = itemNamed(app.view(), QStringLiteral("control-autoQuit"));
        return autoQuit && autoQuit->isVisible();
    }, 5000));
    ASSERT_TRUE(app.settled());
    const qsizetype syncsBefore = app.syncs.size();
    ASSERT_TRUE(click(itemNamed(autoQuit, QStringLiteral("switch"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.platform.userDefaults().boolValue(DefaultsKey::autoQuitEnabled); }, 5000));
    EXPECT_EQ(app.syncs.size(), syncsBefore + 1) << "the switch re-synced the feature once";
    EXPECT_TRUE(app.shown());
    app.screenshot(QStringLiteral("on-screen-controls-light"));
    app.delegate.popover()->closePopover(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.shown(); }, 5000));

    // Dark.
    AppAppearanceController::shared().setAppearance(AppAppearance::dark);
    app.delegate.popover()->forgetRecentClose();
    ASSERT_TRUE(app.openPanel());
    ASSERT_TRUE(app.showSection(QStringLiteral("controls")));
    app.screenshot(QStringLiteral("on-screen-controls-dark"));
    ASSERT_TRUE(app.showSection(QStringLiteral("toggles")));
    app.screenshot(QStringLiteral("on-screen-toggles-dark"));
    AppAppearanceController::shared().setAppearance(AppAppearance::system);
}

int main(int argc, char** argv) { return onscreen::runTests(argc, argv); }
