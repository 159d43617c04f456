#include "TestEnvironment.h"
#include "ViewTestSupport.h"
#include "app/services/NotificationActions.h"
#include "app/services/Notifier.h"
#include "app/services/WindowActivationPolicy.h"
#include "app/statusitem/PopoverController.h"
#include "app/windows/AppWindow.h"
#include "app/windows/AppWindows.h"
#include "app/windows/UpdateShowcaseInfo.h"
#include "core/settings/DefaultsKey.h"
#include "platform/core/SimClock.h"
#include "platform/ui/SimPopoverWindow.h"
#include "platform/ui/SimScreens.h"
#include "platform/ui/SimStatusItem.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtCore/QPointer>
#include <QtTest/QTest>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) { *os << qPrintable(toString(r)); }
} // namespace platform

namespace {

// A 1440 x 900 screen with a 25-point menu bar. It stands 300 points below the origin so
// that every window on it lies inside the offscreen platform's 800 x 600 screen, which otherwise
// nudges windows that reach above its top edge.
constexpr double drop = -300;
const Rect mainFrame(0, drop, 1440, 900);
const Rect mainVisible(0, drop, 1440, 875);
// A second screen to the right.
const Rect sideFrame(1440, drop, 1920, 1080);

class AppWindowsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        screens.setScreens({platform::SimScreens::makeScreen(1, mainFrame),
                            platform::SimScreens::makeScreen(2, sideFrame)});
        screens.setMouseLocation(Point{700, 100});
        mainItem.setFrame(Rect(1300, mainFrame.maxY() - 24, 24, 24));
        popover.mainButton = [this] { return &mainItem; };

        windows = std::make_unique<AppWindows>(defaults, screens, bundle, engine.get(), views);
        auto& s = windows->services();
        s.isTerminating = [this] { return terminating; };
        s.popover = [this] { return &popover; };
        s.collapseIslandIfEnabled = [this] { log << "collapse island"; };
        s.setSettingsWindowOpen = [this](bool open) { log << (open ? "secure input on" : "secure input off"); };
        NotificationActions::shared().add(organizerPrefix, [this](const platform::Notifications::Response& response) {
            if (const std::optional<QUuid> id = Notifier::whatsAppOrganizerTransactionID(response))
                log << "undo " + id->toString(QUuid::WithoutBraces);
        });
        views.provide(WindowID::onboarding, maker([this](const WindowViewRequest& request) {
                          finish = request.done;
                          return view(540, 600);
                      }));
        views.provide(WindowID::updateHighlights, maker([this](const WindowViewRequest& request) {
                          const Size available = request.availableSize;
                          log << QStringLiteral("highlights for %1 x %2").arg(available.width).arg(available.height);
                          finish = request.done;
                          return view(600, 500);
                      }));
        views.provide(WindowID::supportIntro, maker([this](const WindowViewRequest& request) {
                          finish = request.done;
                          return view(560, 400);
                      }));
        views.provide(WindowID::updateShowcase, maker([this](const WindowViewRequest& request) {
                          finish = request.done;
                          return view(680, 600);
                      }));
    }

    void TearDown() override {
        NotificationActions::shared().remove(organizerPrefix);
        windows.reset();
        ViewTest::TearDown();
    }

    static WindowView maker(std::function<QQuickItem*(const WindowViewRequest&)> make,
                            std::function<QString()> title = {}) {
        WindowView made;
        made.make = std::move(make);
        made.title = std::move(title);
        return made;
    }

    // A view that wants `width` x `height`.
    QQuickItem* view(int width, int height) {
        QQmlComponent component(engine.get());
        component.setData(QStringLiteral("import QtQuick\nItem { implicitWidth: %1; implicitHeight: %2 }")
                              .arg(width)
                              .arg(height)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/View.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        return item;
    }

    void openPopover() {
        const Rect item = *mainItem.frame();
        screens.setMouseLocation(Point{item.midX(), item.midY()});
        popover.leftClick();
        ASSERT_TRUE(popover.isShown());
    }

    static void setVersion(platform::Bundle& b, const QString& version) {
        QVariantMap info = b.infoDictionary();
        info.insert(QStringLiteral("CFBundleShortVersionString"), version);
        b = platform::Bundle(b.bundleIdentifier(), info, {});
    }

    platform::SimClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 0.0};
    platform::SimScreens screens;
    platform::SimStatusItem mainItem;
    platform::SimPopoverWindow* popoverWindow = new platform::SimPopoverWindow(clock, screens);
    PopoverController popover{clock, screens, std::unique_ptr<platform::PopoverWindow>(popoverWindow)};
    platform::Bundle bundle{QStringLiteral("com.quorvelle.utils"),
                            {{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.4.0")},
                             {QStringLiteral("QuorvelleBuildCommit"), QStringLiteral("abc1234")}},
                            {}};
    WindowViews views;
    std::unique_ptr<AppWindows> windows;
    bool terminating = false;
    AppWindows::Closure finish;
    QStringList log;
    const QString organizerPrefix = QStringLiteral("com.quorvelle.notification.whatsapp-organizer.");
};

} // namespace

TEST_F(AppWindowsTest, TheSettingsWindowIsMadeOnceAndHoldsTheRegularPolicyWhileItIsOpen) {
    windows->openSettingsWindow();
    AppWindow* window = windows->settingsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title(), QStringLiteral("Quorvelle Settings"));
    EXPECT_EQ(window->style(), AppWindow::Style::standard);
    // 772 wide, the screen's visible height less 40 (at most 838), centred 20 inside.
    EXPECT_EQ(window->frame(), Rect(334, drop + 20, 772, 835));
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Regular);

    windows->openSettingsWindow();
    testsupport::drainMainQueue();
    EXPECT_EQ(windows->settingsWindow(), window);
    EXPECT_EQ(WindowActivationPolicy::retention().count, 1);

    window->performClose();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Accessory);
    EXPECT_FALSE(windows->settingsKeepsAppRegular());

    windows->openSettingsWindow();
    EXPECT_EQ(windows->settingsWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Regular);
    // The island and the popover are left alone; the secure-input polling follows the window.
    EXPECT_EQ(log, QStringList({"secure input on", "secure input on", "secure input off", "secure input on"}));
}

TEST_F(AppWindowsTest, TheSettingsWindowReopensAtTheSizeTheUserGaveIt) {
    defaults.applyChanges({{DefaultsKey::settingsWindowWidth, 700.0}, {DefaultsKey::settingsWindowHeight, 500.0}});
    windows->openSettingsWindow();
    AppWindow* window = windows->settingsWindow();
    EXPECT_EQ(window->frame().size, (Size{772, 835})); // a stored size below the minimum is ignored

    window->resize(900, 600); // the user's resize
    testsupport::drainMainQueue();
    EXPECT_EQ(defaults.doubleValue(DefaultsKey::settingsWindowWidth), 900.0);
    EXPECT_EQ(defaults.doubleValue(DefaultsKey::settingsWindowHeight), 600.0);
    window->resize(780, 500); // below the minimum: not stored
    testsupport::drainMainQueue();
    EXPECT_EQ(defaults.doubleValue(DefaultsKey::settingsWindowHeight), 600.0);
}

TEST_F(AppWindowsTest, TheSettingsWindowOpensBesideTheOpenPopoverOrOnThePointersScreen) {
    defaults.applyChanges({{DefaultsKey::settingsWindowWidth, 1000.0}, {DefaultsKey::settingsWindowHeight, 600.0}});
    // With the popover open under the icon, its screen wins over the pointer's, and the window
    // moves 28 to the left of the popover.
    openPopover();
    screens.setMouseLocation(Point{2000, 200});
    windows->openSettingsWindow();
    testsupport::drainMainQueue();
    AppWindow* window = windows->settingsWindow();
    const Rect panel = popoverWindow->frame();
    EXPECT_EQ(window->frame(), Rect(panel.minX() - 28 - 1000, drop + 137, 1000, 601));
    EXPECT_TRUE(popover.isShown());
    EXPECT_FALSE(log.contains("collapse island"));

    // Without the popover: the pointer's screen, where the window is centred again.
    window->performClose();
    popover.closePopover(false);
    windows->openSettingsWindow();
    EXPECT_EQ(window->frame(), Rect(1900, drop + 227, 1000, 601));

    // A screen with no room beside the popover: the popover closes.
    window->performClose();
    screens.setScreens({platform::SimScreens::makeScreen(1, Rect(0, drop, 800, 700))});
    mainItem.setFrame(Rect(400, drop + 676, 24, 24));
    clock.advance(1);
    openPopover();
    windows->openSettingsWindow();
    EXPECT_TRUE(popoverWindow->isClosing());
    EXPECT_TRUE(log.contains("collapse island"));
    EXPECT_EQ(window->frame(), Rect(20, drop + 37, 760, 601));
}

TEST_F(AppWindowsTest, TheAboutPanelIsMadeOnceAndBroughtForwardAgain) {
    openPopover();
    windows->showAbout();
    AppWindow* about = windows->aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->title(), QStringLiteral("About Quorvelle"));
    QQuickItem* view = about->contentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("appName").toString(), QStringLiteral("Quorvelle"));
    EXPECT_EQ(view->property("versionText").toString(), QStringLiteral("Version 3.4.0 (abc1234)"));
    EXPECT_EQ(view->property("credits").toString(),
              QStringLiteral("A utility hub for your computer.\nEnergy, system monitor, scrolling and a window switcher, "
                             "right in the menu bar."));
    EXPECT_TRUE(view->property("copyrightText").toString().startsWith(QStringLiteral("Copyright")));
    // Centred on the pointer's screen, at the view's own size.
    const Rect frame = about->frame();
    EXPECT_NEAR(frame.midX(), mainVisible.midX(), 1);
    EXPECT_NEAR(frame.midY(), mainVisible.midY(), 1);
    EXPECT_EQ(frame.width(), 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
    EXPECT_TRUE(about->grabWindow().save(QStringLiteral(QUORVELLE_RENDER_DIR "/AboutPanel.png")));
    // The about panel leaves the island and the popover alone.
    EXPECT_TRUE(popover.isShown());
    EXPECT_FALSE(log.contains("collapse island"));

    windows->showAbout();
    EXPECT_EQ(windows->aboutWindow(), about);
    QTest::keyClick(about, Qt::Key_W, Qt::ControlModifier); // ⌘W of our windows
    EXPECT_FALSE(about->isVisible());
    windows->showAbout();
    about->performClose();
    EXPECT_FALSE(about->isVisible());
    windows->showAbout();
    EXPECT_EQ(windows->aboutWindow(), about);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AppWindowsTest, FirstRunOnboardingHasNoCloseButtonAndCompletesOnlyThroughItsFinish) {
    openPopover();
    windows->showOnboarding(OnboardingMode::full);
    AppWindow* window = windows->onboardingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Welcome to Quorvelle"));
    EXPECT_EQ(window->style(), AppWindow::Style::lockedIntro);
    EXPECT_FALSE(window->hasCloseButton());
    EXPECT_TRUE(window->isMovableByBackground());
    // Centred at the view's size; the half point rounds away from zero.
    EXPECT_EQ(window->frame(), Rect(450, drop + 137, 540, 600));
    // One size: the window manager offers no resizing and no maximising.
    EXPECT_FALSE(window->isResizable());
    EXPECT_EQ(window->minimumSize(), QSize(540, 600));
    EXPECT_EQ(window->maximumSize(), QSize(540, 600));
    // Other windows first collapse the island and close the popover.
    EXPECT_TRUE(log.contains("collapse island"));
    EXPECT_TRUE(popoverWindow->isClosing());
    // It does not open the regular policy.
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Accessory);

    window->performClose();
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "Escape does not leave the first-run wizard";
    windows->showOnboarding(OnboardingMode::full);
    EXPECT_EQ(windows->onboardingWindow(), window);

    finish();
    EXPECT_EQ(windows->onboardingWindow(), nullptr);
    EXPECT_TRUE(defaults.boolValue(DefaultsKey::hasOnboarded));
    EXPECT_EQ(defaults.integerValue(DefaultsKey::featuresOnboardingVersion), 4);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::lastUpdateIntroVersion), QStringLiteral("3.4.0"));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::brightnessUpdatePromptState), QStringLiteral("handled"));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::supportUpdateIntroVersion), QStringLiteral("3.4.0-support"));
    EXPECT_EQ(defaults.stringValue(DefaultsKey::updateHighlightsSeenVersion), QStringLiteral("3.4.0"));
    testsupport::drainMainQueue();

    // Opened again from the About page, it has a close button, and closing it completes it too.
    defaults.removeValue(DefaultsKey::updateHighlightsSeenVersion);
    windows->showOnboarding(OnboardingMode::full);
    window = windows->onboardingWindow();
    EXPECT_EQ(window->style(), AppWindow::Style::intro);
    EXPECT_TRUE(window->hasCloseButton());
    // Escape is its cancel: it closes, and closing completes it too.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(windows->onboardingWindow(), nullptr);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::updateHighlightsSeenVersion), QStringLiteral("3.4.0"));
}

TEST_F(AppWindowsTest, TheChainShowsOneIntroductionAtATimeAndEndsWithTheBrightnessQuestion) {
    const QString cache = UpdateShowcaseInfo::cacheDirectory();
    ASSERT_TRUE(QDir().mkpath(cache));
    defaults.setValue(DefaultsKey::brightnessUpdatePromptState, QStringLiteral("pending"));
    defaults.applyChanges({{QStringLiteral("featureAvailable.notch"), true},
                           {QStringLiteral("featureAvailable.brightness"), true},
                           {DefaultsKey::notchEnabled, true},
                           {DefaultsKey::notchBrightness, true},
                           {DefaultsKey::brightnessControlEnabled, false}});
    windows->services().runBrightnessPrompt = [this] {
        log << "brightness question";
        return true;
    };
    windows->services().requestBrightnessSettings = [this] { log << "settings on brightness"; };

    windows->runIntroductionChain();
    AppWindow* highlights = windows->updateHighlightsWindow();
    ASSERT_NE(highlights, nullptr);
    EXPECT_EQ(highlights->title(), QStringLiteral("New in this update"));
    EXPECT_TRUE(highlights->isFloating());
    EXPECT_TRUE(log.contains(QStringLiteral("highlights for 1440 x 875")));
    EXPECT_EQ(windows->supportIntroWindow(), nullptr);

    finish();
    EXPECT_EQ(defaults.stringValue(DefaultsKey::updateHighlightsSeenVersion), QStringLiteral("3.4.0"));
    EXPECT_EQ(windows->supportIntroWindow(), nullptr); // the next one follows a turn later
    testsupport::drainMainQueue();
    AppWindow* support = windows->supportIntroWindow();
    ASSERT_NE(support, nullptr);
    EXPECT_EQ(support->title(), QStringLiteral("Help Quorvelle keep growing"));
    EXPECT_FALSE(support->hasCloseButton());

    // Only its own button closes it: not Ctrl+W, not the window manager.
    QTest::keyClick(support, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(support->isVisible());
    QCloseEvent event;
    QCoreApplication::sendEvent(support, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(support->isVisible());

    finish();
    EXPECT_EQ(defaults.stringValue(DefaultsKey::supportUpdateIntroVersion), QStringLiteral("3.4.0-support"));
    EXPECT_TRUE(QDir(cache).exists());
    testsupport::drainMainQueue();
    // Not the showcase's version: its media goes, and the pending question is asked.
    EXPECT_FALSE(QDir(cache).exists());
    EXPECT_EQ(defaults.stringValue(DefaultsKey::brightnessUpdatePromptState), QStringLiteral("handled"));
    EXPECT_TRUE(log.contains("brightness question"));
    EXPECT_TRUE(log.contains("settings on brightness"));
    EXPECT_NE(windows->settingsWindow(), nullptr);
}

TEST_F(AppWindowsTest, AReviewOfTheHighlightsLeadsIntoTheSupportIntroductionEvenInABeta) {
    setVersion(bundle, QStringLiteral("3.4.0-beta.2"));
    windows->showUpdateHighlights(true);
    finish();
    EXPECT_FALSE(defaults.isStored(DefaultsKey::updateHighlightsSeenVersion)); // a review stores nothing
    testsupport::drainMainQueue();
    AppWindow* support = windows->supportIntroWindow();
    ASSERT_NE(support, nullptr);
    finish();
    testsupport::drainMainQueue();
    EXPECT_FALSE(defaults.isStored(DefaultsKey::supportUpdateIntroVersion));
    EXPECT_EQ(windows->updateHighlightsWindow(), nullptr);

    // By itself the chain shows no support introduction in a beta.
    windows->runIntroductionChain();
    ASSERT_NE(windows->updateHighlightsWindow(), nullptr);
    finish();
    testsupport::drainMainQueue();
    EXPECT_EQ(defaults.stringValue(DefaultsKey::updateHighlightsSeenVersion), QStringLiteral("3.4.0-beta.1"));
    EXPECT_EQ(windows->supportIntroWindow(), nullptr);
}

TEST_F(AppWindowsTest, WhileTerminatingClosingRecordsNothingAndOpensNothing) {
    setVersion(bundle, QStringLiteral("3.1.4"));
    windows->runIntroductionChain();
    AppWindow* showcase = windows->updateShowcaseWindow();
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->title(), QStringLiteral("What’s new in 3.1.4"));
    terminating = true;
    showcase->performClose();
    testsupport::drainMainQueue();
    EXPECT_EQ(windows->updateShowcaseWindow(), nullptr);
    EXPECT_FALSE(defaults.isStored(DefaultsKey::updateShowcaseIntroVersion));

    // The support introduction may then close although it was not finished.
    terminating = false;
    setVersion(bundle, QStringLiteral("3.4.1"));
    defaults.setValue(DefaultsKey::updateHighlightsSeenVersion, QStringLiteral("3.4.0"));
    windows->runIntroductionChain();
    AppWindow* support = windows->supportIntroWindow();
    ASSERT_NE(support, nullptr);
    terminating = true;
    QCloseEvent event;
    QCoreApplication::sendEvent(support, &event);
    EXPECT_TRUE(event.isAccepted());
    testsupport::drainMainQueue();
    EXPECT_FALSE(defaults.isStored(DefaultsKey::supportUpdateIntroVersion));
    windows->runIntroductionChain();
    EXPECT_EQ(windows->supportIntroWindow(), nullptr);
}

TEST_F(AppWindowsTest, AnIntroductionWithoutItsViewIsPassedOver) {
    views.provide(WindowID::updateHighlights, {});
    windows->runIntroductionChain();
    EXPECT_EQ(windows->updateHighlightsWindow(), nullptr);
    EXPECT_NE(windows->supportIntroWindow(), nullptr);
    EXPECT_FALSE(defaults.isStored(DefaultsKey::updateHighlightsSeenVersion));
}

TEST_F(AppWindowsTest, TheUpdatePreviewOpensOnlyForAnAvailableUpdate) {
    QString shownVersion;
    AppWindows::Closure update;
    views.provide(WindowID::updatePreview, maker([&](const WindowViewRequest& request) {
                      shownVersion = request.values.value("version").toString() + " " +
                                     request.values.value("notes").toString();
                      update = request.done;
                      return view(500, 400);
                  }));
    windows->showUpdatePreview();
    EXPECT_EQ(windows->updatePreviewWindow(), nullptr);

    windows->services().availableUpdateVersion = [] { return std::optional<QString>(QStringLiteral("3.5.0")); };
    windows->services().availableUpdateNotes = [] { return QStringLiteral("notes"); };
    windows->services().downloadAndInstallUpdate = [this] { log << "install"; };
    windows->showUpdatePreview();
    ASSERT_NE(windows->updatePreviewWindow(), nullptr);
    EXPECT_EQ(windows->updatePreviewWindow()->title(), QStringLiteral("What’s New"));
    EXPECT_EQ(shownVersion, QStringLiteral("3.5.0 notes"));
    update();
    EXPECT_EQ(windows->updatePreviewWindow(), nullptr);
    EXPECT_TRUE(log.contains("install"));
}

TEST_F(AppWindowsTest, TheFeedbackWindowIsKeptAndGetsAFreshFormOnEveryOpen) {
    QList<FeedbackKind> kinds;
    views.provide(WindowID::feedback, maker([&](const WindowViewRequest& request) {
                                           kinds << *feedbackKindFromRaw(request.variant);
                                           return view(420, 480);
                                       },
                                       [] { return QStringLiteral("Send feedback"); }));
    windows->openFeedbackWindow(FeedbackKind::bug);
    AppWindow* window = windows->feedbackWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem* first = window->contentView();
    EXPECT_EQ(window->style(), AppWindow::Style::dialog);
    EXPECT_EQ(window->title(), QStringLiteral("Send feedback"));
    window->performClose();
    windows->openFeedbackWindow(FeedbackKind::feature);
    EXPECT_EQ(windows->feedbackWindow(), window);
    EXPECT_NE(window->contentView(), first);
    EXPECT_EQ(kinds, QList<FeedbackKind>({FeedbackKind::bug, FeedbackKind::feature}));
}

TEST_F(AppWindowsTest, ClosedWindowsGiveTheirViewsBackAfterAWhile) {
    views.provide(WindowID::feedback, maker([&](const WindowViewRequest&) { return view(420, 480); },
                                           [] { return QStringLiteral("Send feedback"); }));
    views.provide(WindowID::settings, maker([&](const WindowViewRequest&) { return view(772, 835); },
                                           [] { return QStringLiteral("Quorvelle Settings"); }));
    windows->setClosedViewLifetime(0);

    // Settings keeps its frame and makes its view again on the next opening.
    windows->openSettingsWindow();
    AppWindow* settings = windows->settingsWindow();
    const Rect frame = settings->frame();
    ASSERT_NE(settings->contentView(), nullptr);
    settings->performClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->contentView() == nullptr; }));
    windows->openSettingsWindow();
    EXPECT_EQ(windows->settingsWindow(), settings);
    EXPECT_NE(settings->contentView(), nullptr);
    EXPECT_EQ(settings->frame(), frame);
    // Shown again before the time is up, it keeps what it has.
    windows->setClosedViewLifetime(60000);
    settings->performClose();
    windows->openSettingsWindow();
    QQuickItem* kept = settings->contentView();
    settings->performClose();
    windows->openSettingsWindow();
    EXPECT_EQ(settings->contentView(), kept);
    windows->setClosedViewLifetime(0);

    // About and feedback go whole, and come back on the next request.
    windows->showAbout();
    windows->openFeedbackWindow(FeedbackKind::bug);
    QPointer<AppWindow> about = windows->aboutWindow();
    QPointer<AppWindow> feedback = windows->feedbackWindow();
    about->performClose();
    feedback->performClose();
    ASSERT_TRUE(QTest::qWaitFor([&] { return about.isNull() && feedback.isNull(); }));
    windows->showAbout();
    ASSERT_NE(windows->aboutWindow(), nullptr);
    EXPECT_TRUE(windows->aboutWindow()->isVisible());
    EXPECT_EQ(windows->aboutWindow()->contentView()->property("appName").toString(), QStringLiteral("Quorvelle"));
    windows->openFeedbackWindow(FeedbackKind::feature);
    ASSERT_NE(windows->feedbackWindow(), nullptr);
    EXPECT_TRUE(windows->feedbackWindow()->isVisible());
}

TEST_F(AppWindowsTest, AnUndoFromAnOrganizerNotificationUndoesThatRunAfterTheResponse) {
    platform::Notifications::Response response;
    response.actionIdentifier = Notifier::whatsAppOrganizerUndoActionIdentifier;
    const QString transactionKey = QStringLiteral("com.quorvelle.notification.whatsapp-organizer.transaction");
    response.request.content.userInfo.insert(transactionKey, QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"));
    windows->didReceive(response);
    EXPECT_TRUE(log.isEmpty()); // the undo runs a turn later
    testsupport::drainMainQueue();
    EXPECT_EQ(log, QStringList({"undo 1b4e28ba-2fa1-11d2-883f-0016d3cca427"}));

    // A tap on the notification itself does nothing.
    log.clear();
    response.actionIdentifier = platform::Notifications::defaultActionIdentifier;
    windows->didReceive(response);
    testsupport::drainMainQueue();
    EXPECT_TRUE(log.isEmpty());
}
