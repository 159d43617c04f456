#include "TestEnvironment.h"
#include "app/AppDelegate.h"
#include "app/StatusItemController.h"
#include "platform/Platform.h"
#include "platform/ui/SimStatusItem.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

using platform::StatusItem;

TEST(AppDelegate, ShowsTheIdleIconAndQuitsFromTheContextMenuWithStatusZero) {
    platform::Platform platform(platform::Platform::Mode::Simulated);
    AppDelegate delegate(platform);
    EXPECT_EQ(appDelegate(), &delegate);
    delegate.applicationDidFinishLaunching();

    auto* item = qobject_cast<platform::SimStatusItem*>(delegate.statusController()->mainItem());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->toolTip(), "Quorvelle");
    EXPECT_FALSE(item->image().isNull());
    EXPECT_TRUE(item->image().isTemplate());

    item->click(StatusItem::MouseButton::Right);
    ASSERT_TRUE(item->isMenuOpen());
    const platform::Menu menu = item->openMenu();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu.last().title, "Quit Quorvelle");
    EXPECT_EQ(menu.last().keyEquivalent, "q");

    QTimer::singleShot(0, [&] { EXPECT_TRUE(item->choose({"Quit Quorvelle"})); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // a guard, never reached
    EXPECT_EQ(QCoreApplication::exec(), 0);
    delegate.applicationWillTerminate();
    EXPECT_EQ(delegate.statusController(), nullptr);
}

TEST(AppDelegate, RefreshingAnUnchangedIconDoesNotRedraw) {
    platform::Platform platform(platform::Platform::Mode::Simulated);
    AppDelegate delegate(platform);
    delegate.applicationDidFinishLaunching();
    auto* item = qobject_cast<platform::SimStatusItem*>(delegate.statusController()->mainItem());
    const int changes = item->imageChanges();
    delegate.statusController()->refreshIcon();
    EXPECT_EQ(item->imageChanges(), changes);
}
