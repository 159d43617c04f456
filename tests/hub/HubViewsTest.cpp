#include "HubTestSupport.h"
#include "OnScreenSupport.h"
#include "ViewTestSupport.h"
#include "app/look/WindowUtilities.h"
#include "core/settings/DefaultsKey.h"
#include "hub/FeatureHubModel.h"
#include "hub/HubViews.h"
#include "hub/OnboardingWizardModel.h"
#include "permissions/PermissionsModule.h"
#include "settings/SettingsRouter.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <cmath>
#include <memory>

namespace {

using testsupport::itemNamed;

class HubViewsTest : public ViewTest, protected HubHarness {
protected:
    void TearDown() override {
        views.clear();
        models.clear();
        settle();
        ViewTest::TearDown();
    }

    PermissionsPortalModel::Sources sources() {
        PermissionsPortalModel::Sources sources = PermissionsModule::applicationSources(userDefaults);
        sources.hasInternalBattery = [] { return false; };
        sources.requestNotificationPermission = {};
        return sources;
    }

    QQuickItem* make(const QString& name, QObject* model) {
        QQuickItem* item = makeView(HubViews::url(name), {{QStringLiteral("model"), QVariant::fromValue(model)}}, nullptr);
        if (item)
            views.emplace_back(item);
        return item;
    }

    FeatureHubModel* makeHub() {
        auto* hub = new FeatureHubModel(
            {runtime, userDefaults, router, l10n, clock, *service, sources(), [] { return true; }, [] {}});
        models.emplace_back(hub);
        return hub;
    }

    OnboardingWizardModel* makeWizard() {
        auto* wizard = new OnboardingWizardModel(
            {userDefaults, runtime, l10n, *service, clock, sources(), [](bool) {}}, OnboardingMode::full, [] {});
        models.emplace_back(wizard);
        return wizard;
    }

    void save(QQuickWindow& window, const QString& name) {
        settle();
        const QString dark = controller->isDark() ? QStringLiteral("-dark") : QString();
        viewtest::saveRender(window.grabWindow(), QStringLiteral(QUORVELLE_RENDER_DIR), name + dark);
    }

    SettingsRouter router;
    std::vector<std::unique_ptr<QQuickItem>> views;
    std::vector<std::unique_ptr<QObject>> models;
};

} // namespace

TEST_F(HubViewsTest, HubPageShowsItsCardsAndScrollsToARevealedRow) {
    for (bool dark : {false, true}) {
        setDark(dark);
        installOnly({AppFeature::switcher, AppFeature::notch, AppFeature::notchCalendar, AppFeature::killProcess,
                     AppFeature::shelf});
        FeatureHubModel* hub = makeHub();
        QQuickItem* view = make(QStringLiteral("FeatureHubView"), hub);
        ASSERT_NE(view, nullptr);

        // The page inside a scroll area, as in the settings window.
        QQuickWindow window;
        window.setColor(dark ? QColor(38, 40, 46) : QColor(246, 246, 248));
        window.resize(720, 640);
        QQmlComponent flickable(engine.get());
        flickable.setData("import QtQuick\nFlickable { contentWidth: width }", QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("HubTestPage.qml"))));
        ASSERT_TRUE(flickable.isReady()) << flickable.errorString().toStdString();
        auto* flick = qobject_cast<QQuickItem*>(flickable.create());
        ASSERT_NE(flick, nullptr) << flickable.errorString().toStdString();
        views.emplace_back(flick);
        flick->setParentItem(window.contentItem());
        flick->setSize(QSizeF(720, 640));
        auto* content = flick->property("contentItem").value<QQuickItem*>();
        view->setParentItem(content);
        view->setPosition(QPointF(24, 14));
        view->setWidth(672);
        QObject::connect(view, &QQuickItem::implicitHeightChanged, flick,
                         [flick, view] { flick->setProperty("contentHeight", view->implicitHeight() + 28); });
        flick->setProperty("contentHeight", view->implicitHeight() + 28);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(hub->onScreen());
        save(window, QStringLiteral("hub-top"));

        // A request for the fan control row: its card comes to the top, the row is centred and lit
        // (at once: the desktop asks for less motion).
        router.request({SettingsPage::features, std::nullopt}, AppFeature::fanControl);
        clock.advance(0);
        settle();
        clock.advance(FeatureHubModel::revealDelay);
        QQuickItem* row = itemNamed(view, QStringLiteral("feature:fanControl"));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const double middle = row->mapToItem(flick, QPointF(0, row->height() / 2)).y();
            return std::abs(middle - 320) < 2 || flick->property("atYEnd").toBool();
        }));
        EXPECT_GT(flick->property("contentY").toDouble(), 1000);
        QQuickItem* background = itemNamed(row, QStringLiteral("rowBackground"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return background->property("color").value<QColor>().alpha() > 0; }));
        save(window, QStringLiteral("hub-revealed-fan-control"));

        // A bundle asks first, over the page.
        hub->askToApplyPreset(QStringLiteral("windows"));
        QQuickItem* alertButton = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (alertButton = itemNamed(window.contentItem(), QStringLiteral("alertButton0"))); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return alertButton->isVisible() && alertButton->opacity() == 1; }));
        save(window, QStringLiteral("hub-preset-alert"));
        hub->cancelPendingPreset();

        // The permissions tab.
        hub->setTab(FeatureHubModel::permissionsTab);
        flick->setProperty("contentY", 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(view, QStringLiteral("portalDivider")) != nullptr; }));
        save(window, QStringLiteral("hub-permissions-tab"));
        view->setParentItem(nullptr);
    }
}

TEST_F(HubViewsTest, EveryWizardPageLaysOutInItsWindow) {
    for (bool dark : {false, true}) {
        setDark(dark);
        installOnly(FeaturePresetSupport::features(FeaturePreset::essential).values());
        userDefaults.setValue(DefaultsKey::onboardingStep, 0);
        OnboardingWizardModel* wizard = makeWizard();
        QQuickItem* view = make(QStringLiteral("OnboardingView"), wizard);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(WindowUtilities::fittingSize(view), QSizeF(540, 600));

        QQuickWindow window;
        window.resize(540, 600);
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(540, 600));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(wizard->onScreen());
        QQuickItem* back = itemNamed(view, QStringLiteral("wizardBack"));
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isEnabled());
        save(window, QStringLiteral("wizard-1-welcome"));

        wizard->forward();
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(view, QStringLiteral("wizardPage:purpose")) != nullptr; }));
        wizard->chooseBundle(QStringLiteral("windows"));
        save(window, QStringLiteral("wizard-2-purpose"));
        // The page scrolls inside the wizard.
        QQuickItem* pages = itemNamed(view, QStringLiteral("wizardPages"));
        EXPECT_GT(pages->property("contentHeight").toDouble(), 1500);
        pages->setProperty("contentY", 1400);
        save(window, QStringLiteral("wizard-2-purpose-scrolled"));

        wizard->forward();
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(view, QStringLiteral("askedPermission:screenRecording")) != nullptr; }));
        EXPECT_NE(itemNamed(view, QStringLiteral("askedPermission:accessibility")), nullptr);
        save(window, QStringLiteral("wizard-3-permissions"));
        wizard->permissionsStep()->setShowingOtherPermissions(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(view, QStringLiteral("portalDivider")) != nullptr; }));
        save(window, QStringLiteral("wizard-3-permissions-others"));

        wizard->forward();
        ASSERT_TRUE(QTest::qWaitFor([&] { return itemNamed(view, QStringLiteral("wizardPage:done")) != nullptr; }));
        save(window, QStringLiteral("wizard-4-done"));
        view->setParentItem(nullptr);
    }
}
