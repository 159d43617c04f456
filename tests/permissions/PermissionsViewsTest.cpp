#include "PermissionsFixture.h"
#include "ViewTestSupport.h"
#include "app/hud/OverlayPanel.h"
#include "app/look/WindowUtilities.h"
#include "permissions/FullDiskAccessNoteModel.h"
#include "permissions/PermissionGuideCardModel.h"
#include "permissions/PermissionGuideModel.h"
#include "permissions/PermissionGuideOverlay.h"
#include "permissions/PermissionGuideWindow.h"
#include "permissions/PermissionRowModel.h"
#include "permissions/PermissionsModule.h"
#include "permissions/PermissionsPortalModel.h"
#include "permissions/PermissionsViews.h"
#include "platform/ui/SimScreens.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>

using platform::CalendarAuthorization;
using platform::CaptureDevice;
using platform::DeviceAuthorization;

namespace {

// The items named `name` in the visual tree under `item` (Repeater's rows are no QObject children).
QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        found += itemsNamed(child, name);
    }
    return found;
}

class PermissionsViewsTest : public ViewTest, protected PermissionsHarness {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        make();
    }
    void TearDown() override {
        // Views before the models they show.
        delete owner;
        delete models;
        settle();
        for (const QString& warning : warnings->warnings())
            ADD_FAILURE() << warning.toStdString();
        ViewTest::TearDown();
    }

    QQuickItem* make(const QString& name, const QVariantMap& properties) {
        return makeView(PermissionsViews::url(name), properties, owner);
    }
    using PermissionsHarness::make;

    // Draws `item` `width` points wide at its fitting height on a settings-window ground, once it
    // has settled on screen (and `ready` holds).
    QImage render(QQuickItem* item, double width, std::function<bool()> ready = {}, int margin = 20) {
        QQuickWindow window;
        window.setColor(controller->isDark() ? QColor(38, 40, 46) : QColor(236, 236, 240));
        item->setParentItem(window.contentItem());
        item->setPosition(QPointF(margin, margin));
        item->setWidth(width);
        const auto fit = [&] {
            const QSizeF fitting = WindowUtilities::fittingSize(item);
            item->setHeight(fitting.height());
            window.resize(int(std::ceil(width)) + 2 * margin, int(std::ceil(fitting.height())) + 2 * margin);
        };
        fit();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
        if (ready) {
            EXPECT_TRUE(QTest::qWaitFor(ready, 5000));
        }
        // What came on screen may have changed the content (a portal's probes answer).
        fit();
        settle();
        QImage image = window.grabWindow();
        item->setParentItem(nullptr);
        return image;
    }

    static void save(const QImage& image, const QString& name) {
        QDir().mkpath(QStringLiteral(QUORVELLE_RENDER_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(QUORVELLE_RENDER_DIR "/") + name + QStringLiteral(".png")));
    }

    static QVariantMap with(const char* name, QObject* value) {
        return {{QString::fromLatin1(name), QVariant::fromValue(value)}};
    }

    PermissionGuideCardModel* card(PermissionKind kind, PermissionGuideModel* state) {
        PermissionGuidePresenter::Card content;
        content.guide = PermissionGuideStrings::enUS();
        content.permissionName = kind == PermissionKind::accessibility ? QStringLiteral("Accessibility")
                                                                       : QStringLiteral("Screen Recording");
        content.kind = kind;
        content.model = state;
        return new PermissionGuideCardModel(content, models);
    }

    // A portal over the application's own sources: the harness's settings decide who uses what.
    PermissionsPortalModel* portal(QList<AppPermission> permissions = PermissionsPortalModel::allPermissions) {
        PermissionsPortalModel::Sources sources = PermissionsModule::applicationSources(userDefaults);
        sources.hasInternalBattery = [] { return false; };
        sources.requestNotificationPermission = {};
        return new PermissionsPortalModel(*service, userDefaults, clock, sources, permissions, models);
    }

    QObject* owner = new QObject;  // the views
    QObject* models = new QObject;
};

} // namespace

TEST_F(PermissionsViewsTest, EveryViewLoadsAndDrawsWithoutWarnings) {
    const QStringList files = QDir(QStringLiteral(":/qt/qml/Quorvelle/Permissions"))
                                  .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 6);
    auto* state = new PermissionGuideModel(models);
    for (const QString& file : files) {
        const QString name = file.chopped(4);
        SCOPED_TRACE(name.toStdString());
        QQuickItem* item = nullptr;
        if (name == QLatin1String("PermissionGuideCard"))
            item = make(name, with("model", card(PermissionKind::accessibility, state)));
        else if (name == QLatin1String("PermissionRow"))
            item = make(name, with("model", new PermissionRowModel(*service, PermissionKind::accessibility, models)));
        else if (name == QLatin1String("FullDiskAccessNote"))
            item = make(name, with("model", new FullDiskAccessNoteModel(*service, {}, models)));
        else if (name == QLatin1String("PermissionsPortalSections"))
            item = make(name, with("model", portal()));
        else if (name == QLatin1String("PermissionPortalRow"))
            item = make(name, {{QStringLiteral("row"), portal()->rows().constFirst()}});
        else if (name == QLatin1String("PermissionSymbol"))
            item = make(name, {{QStringLiteral("name"), QStringLiteral("hand.raised.fill")}});
        ASSERT_NE(item, nullptr);
        EXPECT_GT(render(item, 340).height(), 40);
    }
}

TEST_F(PermissionsViewsTest, TheGuideCardInItsStatesInLightAndDark) {
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        auto* waiting = new PermissionGuideModel(models);
        QQuickItem* view = make(QStringLiteral("PermissionGuideCard"),
                                with("model", card(PermissionKind::accessibility, waiting)));
        const QImage waitingImage = render(view, 320);
        save(waitingImage, QStringLiteral("guide-waiting-") + scheme);

        waiting->setStale(true);
        QQuickItem* staleSection = view->findChild<QQuickItem*>(QStringLiteral("guideStaleSection"));
        // The section fades in.
        const QImage staleImage = render(view, 320, [staleSection] { return staleSection->opacity() == 1.0; });
        EXPECT_GT(staleImage.height(), waitingImage.height()) << "the stale section adds the hint and the button";
        EXPECT_TRUE(staleSection->isVisible());
        save(staleImage, QStringLiteral("guide-stale-") + scheme);

        auto* granted = new PermissionGuideModel(models);
        granted->setGranted(true);
        QQuickItem* relaunch = make(QStringLiteral("PermissionGuideCard"),
                                    with("model", card(PermissionKind::screenRecording, granted)));
        save(render(relaunch, 320), QStringLiteral("guide-granted-screen-recording-") + scheme);
        EXPECT_TRUE(relaunch->findChild<QQuickItem*>(QStringLiteral("guideRelaunch"))->isVisible());
        EXPECT_FALSE(relaunch->findChild<QQuickItem*>(QStringLiteral("guideStaleSection"))->isVisible());
    }
}

TEST_F(PermissionsViewsTest, RowsAndNotesInLightAndDark) {
    probes.setScreenCaptureAllowed(true);
    probes.setAuthorization(CaptureDevice::microphone, DeviceAuthorization::denied);
    service->refresh();
    settle();
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const PermissionKind kind :
             {PermissionKind::accessibility, PermissionKind::screenRecording, PermissionKind::microphone}) {
            auto* model = new PermissionRowModel(*service, kind, models);
            QQuickItem* row = make(QStringLiteral("PermissionRow"), with("model", model));
            const QImage image = render(row, 320);
            save(image, QStringLiteral("row-%1-%2").arg(int(kind)).arg(scheme));
            // Only a missing permission offers its buttons.
            EXPECT_EQ(row->findChild<QQuickItem*>(QStringLiteral("rowRequest"))->isVisible(), !model->granted());
        }

        auto* full = new FullDiskAccessNoteModel(*service, {}, models);
        save(render(make(QStringLiteral("FullDiskAccessNote"), with("model", full)), 380),
             QStringLiteral("note-full-") + scheme);
        auto* compact = new FullDiskAccessNoteModel(*service, {}, models);
        compact->setCompact(true);
        compact->setReason(QStringLiteral("Leftovers in other folders show up only with Full Disk Access."));
        save(render(make(QStringLiteral("FullDiskAccessNote"), with("model", compact)), 300),
             QStringLiteral("note-compact-") + scheme);
    }
}

TEST_F(PermissionsViewsTest, ThePortalRegistersWhileOnScreenAndDrawsEveryStatus) {
    probes.setAccessibilityTrusted(true);
    probes.setCalendarAuthorization(CalendarAuthorization::writeOnly);
    probes.setAuthorization(CaptureDevice::camera, DeviceAuthorization::authorized);
    probes.setAutomationConsent(QStringLiteral("com.apple.finder"), platform::AutomationConsent::granted);
    notifications.setAuthorizationStatus(platform::Notifications::AuthorizationStatus::NotDetermined);
    service->refresh();
    settle();
    for (const bool dark : {false, true}) {
        setDark(dark);
        PermissionsPortalModel* model = portal();
        QQuickItem* view = make(QStringLiteral("PermissionsPortalSections"), with("model", model));
        const QImage image = render(view, 480);
        EXPECT_FALSE(model->onScreen()) << "the view left the screen with its window";
        const QList<QQuickItem*> dividers = itemsNamed(view, QStringLiteral("portalDivider"));
        ASSERT_EQ(dividers.size(), 13);
        EXPECT_TRUE(dividers.at(11)->isVisible());
        EXPECT_FALSE(dividers.at(12)->isVisible()) << "no divider after the last row";
        save(image, QStringLiteral("portal-") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    EXPECT_EQ(service->visibleSurfaceCount(), 0);
}

TEST_F(PermissionsViewsTest, TheGuideWindowFloatsAtTheTopRightWithoutTakingFocus) {
    platform::SimScreens screens;
    screens.setScreens({platform::SimScreens::makeScreen(1, platform::Rect(0, 0, 1440, 900)),
                        platform::SimScreens::makeScreen(2, platform::Rect(1440, 0, 1920, 1080))});
    screens.setMainIndex(1);
    PermissionGuideWindow window(engine.get(), screens);
    PermissionGuideOverlay guide(*service, clock);
    guide.setPresenter(&window);

    guide.show(PermissionKind::accessibility);
    OverlayPanel* panel = window.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->flags().testFlag(Qt::WindowStaysOnTopHint));
    const platform::Rect frame = panel->frame();
    EXPECT_EQ(frame.width(), 320);
    EXPECT_GT(frame.height(), 100);
    const platform::Rect visible = screens.screens().at(1).visibleFrame;
    EXPECT_EQ(frame.maxX(), visible.maxX() - 20);
    EXPECT_EQ(frame.maxY(), visible.maxY() - 20);

    // Twelve seconds later the hint to start over makes the card taller; its top stays.
    clock.advance(12);
    settle();
    ASSERT_TRUE(guide.model()->stale());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->frame().height() > frame.height() + 20; }, 5000));
    EXPECT_EQ(panel->frame().maxY(), frame.maxY());
    EXPECT_EQ(panel->frame().height(), std::ceil(panel->view()->implicitHeight()));

    // The close button closes the card.
    QMetaObject::invokeMethod(window.model(), "close");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(guide.isShowing());
    settle();
}
