#include "FakeDesktopPortal.h"
#include "MainLoopStall.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "platform/core/DesktopSettings.h"
#include "platform/ui/LinuxAppearance.h"
#include "platform/ui/SimAppearance.h"

#include <QtCore/QProcess>
#include <QtDBus/QDBusConnection>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gio/gio.h>
#include <gtest/gtest.h>

using platform::ColorScheme;
using platform::LinuxAppearance;
using testsupport::FakeDesktopPortal;
using testsupport::PrivateBus;

namespace {

const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
const QString contrast = QStringLiteral("contrast");

class LinuxAppearanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
        connection = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), clientName));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override {
        connection.reset();
        QDBusConnection::disconnectFromBus(clientName);
    }

    PrivateBus bus;
    const QString clientName = QStringLiteral("appearance-client");
    std::unique_ptr<QDBusConnection> connection;
};

} // namespace

TEST(PortalColorScheme, OnlyPreferDarkIsDark) {
    EXPECT_EQ(LinuxAppearance::schemeFromPortal(0), ColorScheme::light); // no preference
    EXPECT_EQ(LinuxAppearance::schemeFromPortal(1), ColorScheme::dark);
    EXPECT_EQ(LinuxAppearance::schemeFromPortal(2), ColorScheme::light);
    EXPECT_EQ(LinuxAppearance::schemeFromPortal(7), ColorScheme::light);
}

TEST_F(LinuxAppearanceTest, ReadsThePortalAtStartAndFollowsItsChanges) {
    FakeDesktopPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning());
    portal.setSetting(appearanceGroup, colorScheme, 1);
    portal.setSetting(appearanceGroup, contrast, 1);

    LinuxAppearance appearance(*connection);
    QSignalSpy changed(&appearance, &platform::Appearance::changed);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light); // the answer has not come yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.colorScheme() == ColorScheme::dark; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appearance.increaseContrast(); }, 5000));
    EXPECT_FALSE(appearance.reduceTransparency());

    changed.clear();
    portal.setSetting(appearanceGroup, colorScheme, 2);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);

    // Another group's setting of the same name, and an unchanged value, are not changes.
    changed.clear();
    portal.setSetting(QStringLiteral("org.gnome.desktop.interface"), colorScheme, 1);
    portal.setSetting(appearanceGroup, colorScheme, 2);
    portal.setSetting(appearanceGroup, colorScheme, 1);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
}

TEST_F(LinuxAppearanceTest, WithoutAPortalOrItsSettingTheDesktopIsLight) {
    {
        LinuxAppearance appearance(*connection);
        QSignalSpy changed(&appearance, &platform::Appearance::changed);
        EXPECT_FALSE(changed.wait(300));
        EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
        EXPECT_FALSE(appearance.increaseContrast());
    }
    FakeDesktopPortal portal(bus.address()); // holds no appearance settings
    ASSERT_TRUE(portal.isRunning());
    LinuxAppearance appearance(*connection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.reads() == 2; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
}

TEST_F(LinuxAppearanceTest, SwitchesTheDesktopsSchemeThroughItsInterfaceSettings) {
    qputenv("GSETTINGS_BACKEND", "memory");
    const platform::DesktopSettings::Key scheme{"org.gnome.desktop.interface", "color-scheme"};
    LinuxAppearance appearance(*connection);
    ASSERT_TRUE(appearance.canRequestColorScheme()) << "GNOME's interface schema is not installed";
    QSignalSpy changed(&appearance, &platform::Appearance::changed);
    ASSERT_TRUE(appearance.requestColorScheme(ColorScheme::dark));
    EXPECT_EQ(platform::DesktopSettings::stringValue(scheme), QStringLiteral("prefer-dark"));
    // Without a portal to report it, the switch shows at once.
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    ASSERT_TRUE(appearance.requestColorScheme(ColorScheme::light));
    EXPECT_EQ(platform::DesktopSettings::stringValue(scheme), QStringLiteral("default"));
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LinuxAppearanceTest, ASettingsServiceThatHangsHoldsUpNeitherTheSwitchNorTheQuit) {
    // dconf's service owned on the test's bus by a process that never answers.
    QProcess hung;
    hung.start(QStringLiteral(QUORVELLE_HUNG_BUS_NAME), {"--bus", bus.address(), "ca.desrt.dconf"});
    ASSERT_TRUE(hung.waitForReadyRead(10000));
    ASSERT_EQ(hung.readLine(), "owned\n");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    qputenv("GSETTINGS_BACKEND", "dconf");
    const platform::DesktopSettings::Key scheme{"org.gnome.desktop.interface", "color-scheme"};
    LinuxAppearance appearance(*connection);
    ASSERT_TRUE(appearance.canRequestColorScheme()) << "GNOME's interface schema is not installed";

    testsupport::MainLoopStall stall;
    ASSERT_TRUE(appearance.requestColorScheme(ColorScheme::dark));
    EXPECT_EQ(platform::DesktopSettings::stringValue(scheme), QStringLiteral("prefer-dark")); // here at once
    ASSERT_TRUE(appearance.requestColorScheme(ColorScheme::light));
    const qint64 longest = stall.longestMs();
    std::printf("longest main-loop stall: %lld ms\n", static_cast<long long>(longest));
    EXPECT_LT(longest, testsupport::MainLoopStall::freezeMs);
    // The end of the process waits for the service as long as it is told, then goes on.
    EXPECT_FALSE(platform::DesktopSettings::finishWrites(200));
    // GLib ends a process whose session bus closes, and this one is the test's own.
    if (GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(session, FALSE);
        g_object_unref(session);
    }
    hung.kill();
    hung.waitForFinished();
}

TEST(SimAppearance, AnnouncesOnlyRealChanges) {
    platform::SimAppearance appearance;
    QSignalSpy changed(&appearance, &platform::Appearance::changed);
    appearance.setColorScheme(ColorScheme::light);
    appearance.setReduceTransparency(false);
    EXPECT_EQ(changed.count(), 0);
    appearance.setColorScheme(ColorScheme::dark);
    appearance.setIncreaseContrast(true);
    appearance.setReduceTransparency(true);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::dark);
    EXPECT_TRUE(appearance.increaseContrast());
    EXPECT_TRUE(appearance.reduceTransparency());

    // A desktop whose scheme the application may not switch.
    EXPECT_TRUE(appearance.requestColorScheme(ColorScheme::light));
    appearance.setSwitchable(false);
    EXPECT_FALSE(appearance.requestColorScheme(ColorScheme::dark));
    EXPECT_EQ(appearance.colorScheme(), ColorScheme::light);
}
