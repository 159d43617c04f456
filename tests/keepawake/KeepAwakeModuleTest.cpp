#include "TestEnvironment.h"
#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "keepawake/KeepAwakeManager.h"
#include "keepawake/KeepAwakeModule.h"
#include "platform/Platform.h"
#include "platform/desktop/SimNotifications.h"
#include "platform/settings/UserDefaults.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

// The module over the simulated platform, as the application runs it.
TEST(KeepAwakeModule, WiresTheStatusItemTheMenuTheRightClickTheNoticesAndTheQuit) {
    platform::Platform platform(platform::Platform::Mode::Simulated);
    platform::UserDefaults& defaults = platform.userDefaults();
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
    auto& notifications = static_cast<platform::SimNotifications&>(platform.notifications());
    notifications.setAuthorizationStatus(platform::Notifications::AuthorizationStatus::Authorized);

    AppLifecycle lifecycle;
    QList<KeepAwakeModule::Status> statuses;
    KeepAwakeModule module([&](const KeepAwakeModule::Status& status) { statuses << status; });
    module.attach(lifecycle);
    EXPECT_TRUE(FeatureServices::shared().hasBinding(AppFeature::keepAwake));

    lifecycle.run(LaunchStep::postKeepAwakeEndNotices);
    lifecycle.run(LaunchStep::bindKeepAwakeHotKey);
    lifecycle.run(LaunchStep::recoverKeepAwake);
    testsupport::drainMainQueue();
    KeepAwakeManager& manager = KeepAwakeManager::shared();
    ASSERT_TRUE(manager.recoveryCompleted());
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_FALSE(statuses.last().active);

    // The menu: the switch and the durations.
    const Strings& s = L10n::shared().s();
    platform::Menu menu = lifecycle.menuItems(StatusMenuSection::leading);
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].title, s.menuEnableAwake);
    EXPECT_EQ(menu[1].title, s.menuActivateFor);
    QStringList titles;
    QList<int> tags;
    for (const auto& item : menu[1].items) {
        titles << item.title;
        tags << item.tag;
    }
    EXPECT_EQ(titles, (QStringList{s.minutes15, s.minutes30, s.hour1, s.hours2, s.hours4, s.hours8, s.indefinitely}));
    EXPECT_EQ(tags, (QList<int>{15, 30, 60, 120, 240, 480, 0}));

    // "Activate for… 15 minutes": a session that the status item follows.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    menu[1].items[0].action();
    ASSERT_TRUE(manager.isActive());
    ASSERT_TRUE(statuses.last().active);
    ASSERT_TRUE(statuses.last().endDate);
    EXPECT_NEAR(before.secsTo(*statuses.last().endDate), 900, 2);
    EXPECT_FALSE(statuses.last().automationStatus);
    menu = lifecycle.menuItems(StatusMenuSection::leading);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0].title, s.menuDisableAwake);

    // The right click toggles only when the user chose so.
    EXPECT_FALSE(lifecycle.statusRightClickTaken());
    EXPECT_FALSE(lifecycle.handleStatusRightClick());
    defaults.setValue(DefaultsKey::keepAwakeRightClickToggle, true);
    EXPECT_TRUE(lifecycle.statusRightClickTaken());
    EXPECT_TRUE(lifecycle.handleStatusRightClick());
    EXPECT_FALSE(manager.isActive());
    EXPECT_FALSE(statuses.last().active);

    // End notices: a session that ran out or was ended by the battery.
    manager.onSessionEnded(KeepAwakeManager::EndReason::timer);
    manager.onSessionEnded(KeepAwakeManager::EndReason::battery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifications.delivered().size() == 2; }, 2000));
    EXPECT_EQ(notifications.delivered()[0].request.content.title, s.notifySessionEndedTitle);
    EXPECT_EQ(notifications.delivered()[0].request.content.body, s.notifySessionEndedBody);
    EXPECT_EQ(notifications.delivered()[1].request.content.title, s.notifyBatteryTitle);

    // Without the feature there are no items; at quit nothing starts any more.
    defaults.setValue(availabilityKey(AppFeature::keepAwake), false);
    EXPECT_TRUE(lifecycle.menuItems(StatusMenuSection::leading).isEmpty());
    EXPECT_FALSE(lifecycle.statusRightClickTaken());
    defaults.setValue(availabilityKey(AppFeature::keepAwake), true);
    lifecycle.run(ShutdownStep::endKeepAwake);
    EXPECT_TRUE(manager.isTerminating());
    manager.toggle();
    EXPECT_FALSE(manager.isActive());
}
