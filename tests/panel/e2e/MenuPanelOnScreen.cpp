// The menu panel in the real application on an X11 screen with a tray: a click on the tray icon
// opens the popover with the panel and its strip, the strip switches sections and the popover
// takes each section's height, a section's edit mode reorders its rows by drag and the order is
// there again after the application started anew, and Settings in the footer opens the settings
// window. Screenshots in light and dark land in renders/ to be looked at.
//
// The sections of the features are not part of this build: the utilities section shows a test
// section made of the panel's blocks (qml/TestSection.qml).

#include "../PanelTestSupport.h"
#include "OnScreenSupport.h"
#include "TestEnvironment.h"
#include "X11TestWindows.h"
#include "app/look/AppAppearanceController.h"
#include "app/startup/AppDelegate.h"
#include "app/startup/AppModules.h"
#include "app/statusitem/MenuPanelHost.h"
#include "app/statusitem/PopoverController.h"
#include "app/statusitem/StatusItemController.h"
#include "app/windows/AppWindows.h"
#include "app/windows/AppWindowsModule.h"
#include "core/localization/Strings.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelModel.h"
#include "panel/PanelLayout.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"
#include "platform/ui/LinuxPopoverWindow.h"
#include "platform/ui/LinuxScreens.h"
#include "platform/ui/StatusItem.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtGui/qguiapplication_platform.h>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using testsupport::itemNamed;

const QString restartFlag = QStringLiteral("--report-panel-rows");
const QString testKey = QStringLiteral("panelTestOrder");

// A point of an item in X screen coordinates.
QPoint onScreen(QQuickItem* item, QPointF at) { return item->window()->mapToGlobal(item->mapToScene(at)).toPoint(); }
QPoint centreOnScreen(QQuickItem* item) { return onScreen(item, QPointF(item->width() / 2, item->height() / 2)); }

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }
QString number(int value) { return QString::number(value); }

bool click(QPoint at) {
    return xdotool({"mousemove", number(at.x()), number(at.y()), "click", "1"});
}

// A drag with the real pointer, in small steps so the rows it passes are entered one by one.
bool drag(QPoint from, QPoint to) {
    if (!xdotool({"mousemove", number(from.x()), number(from.y()), "mousedown", "1"}))
        return false;
    const int steps = 16;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        xdotool({"mousemove", number(at.x()), number(at.y())});
        QTest::qWait(30);
    }
    return xdotool({"mouseup", "1"});
}

void saveScreen(const QString& name, const QRect& area = {}) {
    QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = area.isNull() ? screen->grabWindow(0)
                                       : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    shot.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png"));
}

// The application as main() makes it, with the test section in the utilities place and the
// settings window offered by the app windows (the settings pages are another feature's).
struct App {
    platform::Platform platform{platform::Platform::Mode::Native};
    AppDelegate delegate{platform, platform.userDefaults(), platform.clock()};
    std::vector<std::unique_ptr<AppModule>> modules = makeAppModules(delegate, platform);
    int quits = 0;

    App() {
        for (const auto& module : modules)
            module->attach(delegate.lifecycle());
        // In place of the sections the panel's own module provided.
        const QString views = QStringLiteral(QUORVELLE_PANEL_TEST_QML "/");
        MenuPanelContent::shared().provideSection(PanelSectionID::utilities, QUrl::fromLocalFile(views + "TestSection.qml"));
        MenuPanelContent::shared().provideSection(PanelSectionID::toggles, QUrl::fromLocalFile(views + "TestToggles.qml"));
        for (const auto& module : modules) {
            if (auto* windows = dynamic_cast<AppWindowsModule*>(module.get())) {
                AppWindows* appWindows = &windows->windows();
                delegate.lifecycle().provide(ShellAction::openSettingsWindow, [appWindows] { appWindows->openSettingsWindow(); });
            }
        }
        delegate.setQuitHandler([this] { ++quits; });
        delegate.applicationDidFinishLaunching();
        // After the first run's preparation, which sets what a new user has installed.
        platform.userDefaults().setValue(availabilityKey(AppFeature::screenshot), true);
        platform.userDefaults().setValue(availabilityKey(AppFeature::quickToggles), true);
    }
    ~App() { delegate.applicationWillTerminate(); }

    MenuPanelModel& panel() { return delegate.panelHost()->model(); }
    QQuickItem* view() { return delegate.panelHost()->view(); }
    platform::StatusItem* item() { return delegate.statusController()->mainItem(); }
    QQuickWindow* popoverWindow() {
        auto* window = qobject_cast<platform::LinuxPopoverWindow*>(&delegate.popover()->window());
        return window ? window->quickWindow() : nullptr;
    }

    // The tray has placed the icon.
    bool iconPlaced() {
        return item() && onscreen::iconPlaced(*item());
    }
    QPoint iconCentre() {
        const QRectF icon = platform::LinuxScreens::toQt(*item()->frame());
        return icon.center().toPoint();
    }
    // Opens the popover as the user does and waits until the panel is drawn at its size.
    bool openPanel() {
        if (!click(iconCentre()))
            return false;
        if (!QTest::qWaitFor([&] { return delegate.popover()->isShown() && view() && popoverWindow(); }, 5000))
            return false;
        return QTest::qWaitForWindowExposed(popoverWindow()) && windowFits();
    }
    bool windowFits() {
        return QTest::qWaitFor([&] {
            QQuickWindow* w = popoverWindow();
            return w && w->isVisible() && w->height() == qRound(panel().panelHeight()) && w->opacity() == 1.0;
        }, 5000);
    }
    // The section's content as the panel holds it now.
    QQuickItem* content() {
        QQuickItem* loader = itemNamed(view(), QStringLiteral("sectionContent"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    // The content has laid itself out, the panel knows its height and the window has that size.
    bool settled() {
        return QTest::qWaitFor([&] {
            QQuickItem* c = content();
            if (!c || QQuickTest::qIsPolishScheduled(popoverWindow()) || std::abs(panel().measuredSectionHeight() - c->implicitHeight()) > 0.5)
                return false;
            QQuickWindow* w = popoverWindow();
            return w && w->height() == qRound(panel().panelHeight());
        }, 5000);
    }
    QRect popoverArea() {
        QQuickWindow* w = popoverWindow();
        return QRect(w->position(), w->size());
    }
    // The test section's rows on screen, from top to bottom.
    QStringList rowOrder() {
        QList<QQuickItem*> rows;
        for (const char* id : {"screenshot", "ocr", "picker", "cleaning"}) {
            QQuickItem* row = itemNamed(view(), QStringLiteral("row-") + QLatin1String(id));
            if (row && row->isVisible())
                rows << row;
        }
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QStringList order;
        for (QQuickItem* row : rows)
            order << row->objectName().mid(4);
        return order;
    }
};

QQuickWindow* settingsWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->title() == Strings::enUS().settingsTitle)
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

// The restarted application: opens the panel on the utilities and prints the rows' order.
int reportRows() {
    App app;
    if (!app.iconPlaced()) {
        std::fprintf(stderr, "restarted: the tray did not place the icon\n");
        return 2;
    }
    if (!app.openPanel()) {
        std::fprintf(stderr, "restarted: a click on the icon did not open the panel\n");
        return 2;
    }
    app.panel().selectSection(QStringLiteral("utilities"));
    if (!QTest::qWaitFor([&] { return app.rowOrder().size() == 3; }, 5000))
        return 3;
    std::printf("rows: %s\n", qPrintable(app.rowOrder().join(QLatin1Char(','))));
    std::fflush(stdout);
    return 0;
}

} // namespace

TEST(MenuPanelOnScreen, ATrayClickShowsThePanelWhichFitsEachSectionReordersOpensSettingsAndClosesWhenFocusGoesElsewhere) {
    QUORVELLE_REQUIRE(QGuiApplication::platformName() == QLatin1String("xcb"), "an X11 display");
    QUORVELLE_REQUIRE(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool");
    std::optional<App> app;
    app.emplace();
    ASSERT_TRUE(app->iconPlaced());

    // A click on the icon: the panel with its strip of the visible sections.
    ASSERT_TRUE(app->openPanel());
    const QStringList sections = app->panel().sectionIds();
    ASSERT_TRUE(sections.contains("utilities"));
    for (const QString& id : sections)
        EXPECT_NE(itemNamed(app->view(), "stripButton-" + id), nullptr) << id.toStdString();
    saveScreen(QStringLiteral("popover-light"), app->popoverArea().adjusted(-40, -40, 40, 40));

    // Switching sections: the popover takes the height each section measures.
    auto show = [&](const char* section) {
        const QString id = QString::fromLatin1(section);
        return click(centreOnScreen(itemNamed(app->view(), QStringLiteral("stripButton-") + id))) &&
               QTest::qWaitFor([&] { return app->panel().activeSectionRaw() == id; }, 5000) && app->settled();
    };
    ASSERT_TRUE(show("utilities"));
    const int utilitiesHeight = app->popoverWindow()->height();
    EXPECT_EQ(utilitiesHeight, qRound(app->panel().measuredSectionHeight() + 180));
    saveScreen(QStringLiteral("popover-utilities-light"), app->popoverArea().adjusted(-40, -40, 40, 40));
    ASSERT_TRUE(show("toggles"));
    const int togglesHeight = app->popoverWindow()->height();
    EXPECT_EQ(togglesHeight, qRound(app->panel().measuredSectionHeight() + 180));
    EXPECT_NE(togglesHeight, utilitiesHeight);
    saveScreen(QStringLiteral("popover-toggles-light"), app->popoverArea().adjusted(-40, -40, 40, 40));
    ASSERT_TRUE(show("utilities"));
    EXPECT_EQ(app->popoverWindow()->height(), utilitiesHeight);

    // Edit mode: the hidden row shows, and dragging the last row onto the first moves it there.
    ASSERT_TRUE(click(centreOnScreen(itemNamed(app->view(), "editButton"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(app->view(), "row-picker")->isVisible(); }, 5000));
    ASSERT_TRUE(app->settled());
    QQuickItem* cleaning = itemNamed(app->view(), "row-cleaning");
    QQuickItem* screenshot = itemNamed(app->view(), "row-screenshot");
    ASSERT_TRUE(drag(onScreen(cleaning, QPointF(30, cleaning->height() / 2)),
                     onScreen(screenshot, QPointF(30, screenshot->height() / 2))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->rowOrder().first() == QLatin1String("cleaning"); }, 5000));
    EXPECT_EQ(app->rowOrder(), QStringList({"cleaning", "screenshot", "ocr", "picker"}));
    EXPECT_EQ(app->platform.userDefaults().stringValue(testKey), QStringLiteral("cleaning,screenshot,ocr,picker"));
    EXPECT_TRUE(app->delegate.popover()->isShown()) << "dragging inside the panel keeps it open";
    saveScreen(QStringLiteral("popover-edit-light"), app->popoverArea().adjusted(-40, -40, 40, 40));

    // Settings in the footer opens the settings window.
    ASSERT_TRUE(click(centreOnScreen(itemNamed(app->view(), "settingsButton"))));
    QQuickWindow* settings = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = settingsWindow()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    saveScreen(QStringLiteral("settings-from-footer-light"));
    settings->close();
    if (app->delegate.popover()->isShown())
        app->delegate.popover()->closePopover(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->delegate.popover()->isShown(); }, 5000));

    // Dark.
    AppAppearanceController::shared().setAppearance(AppAppearance::dark);
    app->delegate.popover()->forgetRecentClose();
    ASSERT_TRUE(app->openPanel());
    ASSERT_TRUE(app->windowFits());
    EXPECT_TRUE(onscreen::freshFrame(app->popoverWindow()));
    saveScreen(QStringLiteral("popover-utilities-dark"), app->popoverArea().adjusted(-40, -40, 40, 40));
    ASSERT_TRUE(click(centreOnScreen(itemNamed(app->view(), "settingsButton"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (settings = settingsWindow()) != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    saveScreen(QStringLiteral("settings-from-footer-dark"));
    settings->close();
    AppAppearanceController::shared().setAppearance(AppAppearance::system);

    // Qt calls a window inactive when a focus-out is not followed by its focus-in within a short
    // while, and a busy moment can stretch that gap: the panel closes only when the focus went
    // elsewhere.
    if (app->delegate.popover()->isShown())
        app->delegate.popover()->closePopover(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->delegate.popover()->isShown(); }, 5000));
    app->delegate.popover()->forgetRecentClose();
    ASSERT_TRUE(app->openPanel());
    QQuickWindow* window = app->popoverWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActive(); }, 5000));
    QSignalSpy closing(&app->delegate.popover()->window(), &platform::PopoverWindow::willClose);

    // A focus-out whose focus-in comes late, while the server keeps the focus on the panel.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    auto sendFocus = [&](uint8_t type) {
        xcb_focus_in_event_t event{};
        event.response_type = type;
        event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        event.event = xcb_window_t(window->winId());
        event.mode = XCB_NOTIFY_MODE_NORMAL;
        xcb_send_event(x11->connection(), 0, event.event, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char*>(&event));
        xcb_flush(x11->connection());
    };
    sendFocus(XCB_FOCUS_OUT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isActive(); }, 5000));
    EXPECT_EQ(closing.count(), 0) << "the panel closed while the focus was still on it";
    EXPECT_TRUE(app->delegate.popover()->isShown());
    sendFocus(XCB_FOCUS_IN);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActive(); }, 5000));

    // Another application's window takes the focus: the panel closes.
    testsupport::X11TestWindows other;
    ASSERT_TRUE(other.isConnected());
    ASSERT_NE(other.create({}), 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->delegate.popover()->isShown(); }, 5000));

    // Quit, then start the application anew in another process: the rows keep their order.
    app.reset();
    QProcess restarted;
    restarted.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    restarted.start(QCoreApplication::applicationFilePath(), {restartFlag});
    ASSERT_TRUE(restarted.waitForFinished(60000));
    EXPECT_EQ(restarted.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(restarted.readAllStandardOutput()).trimmed(),
              QStringLiteral("rows: cleaning,screenshot,ocr")) << "the hidden row stays hidden outside edit mode";
}

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    qputenv("LANGUAGE", "en_US");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The restarted application runs in the same HOME as the test that started it.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == restartFlag)
        return reportRows();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testsupport::makeTemporaryHomeListener());
    return RUN_ALL_TESTS();
}
