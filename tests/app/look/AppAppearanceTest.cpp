#include "FakeDesktopPortal.h"
#include "PrivateBus.h"
#include "TestEnvironment.h"
#include "app/look/AppAppearance.h"
#include "app/look/AppAppearanceController.h"
#include "core/localization/FeatureStrings.h"
#include "platform/settings/SimUserDefaults.h"
#include "platform/ui/LinuxAppearance.h"
#include "platform/ui/SimAppearance.h"

#include <QtDBus/QDBusConnection>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::ColorScheme;

namespace {
const QString appearanceKey = QStringLiteral("appAppearance");
const QString glassKey = QStringLiteral("liquidGlassEnabled");
const QString islandGlassKey = QStringLiteral("notchLiquidGlassEnabled");
} // namespace

TEST(AppAppearance, StoredTextsGiveACaseAndEverythingElseIsSystem) {
    const struct {
        std::optional<QString> stored;
        AppAppearance expected;
    } cases[] = {
        {QStringLiteral("light"), AppAppearance::light}, {QStringLiteral("dark"), AppAppearance::dark},
        {QStringLiteral("system"), AppAppearance::system}, {QStringLiteral("Dark"), AppAppearance::system},
        {QStringLiteral(""), AppAppearance::system},       {QStringLiteral("sepia"), AppAppearance::system},
        {std::nullopt, AppAppearance::system},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppAppearanceSupport::sanitized(c.stored), c.expected) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_FALSE(AppAppearanceSupport::fromRaw(QStringLiteral("Light")));

    const AppearanceStrings& english = FeatureStrings::appearance(AppLanguage::enUS);
    QStringList titles;
    for (AppAppearance a : AppAppearanceSupport::allCases)
        titles << AppAppearanceSupport::title(a, english);
    EXPECT_EQ(titles, (QStringList{"System", "Light", "Dark"}));
}

TEST(AppAppearanceController, TheStoredChoiceDecidesTheAppliedScheme) {
    const struct {
        std::optional<QString> stored;
        ColorScheme desktop;
        ColorScheme applied;
    } cases[] = {
        {std::nullopt, ColorScheme::dark, ColorScheme::dark},
        {QStringLiteral("system"), ColorScheme::light, ColorScheme::light},
        {QStringLiteral("light"), ColorScheme::dark, ColorScheme::light},
        {QStringLiteral("dark"), ColorScheme::light, ColorScheme::dark},
        {QStringLiteral("Dark"), ColorScheme::light, ColorScheme::light},
    };
    for (const auto& c : cases) {
        platform::SimUserDefaults defaults;
        if (c.stored)
            defaults.setValue(appearanceKey, *c.stored);
        platform::SimAppearance desktop;
        desktop.setColorScheme(c.desktop);
        AppAppearanceController controller(defaults, desktop);
        controller.apply();
        EXPECT_EQ(controller.colorScheme(), c.applied) << c.stored.value_or(QStringLiteral("<none>")).toStdString();
        // Reading and applying never write; an unreadable stored text stays as it is.
        EXPECT_EQ(defaults.persistentValue(appearanceKey), c.stored ? QVariant(*c.stored) : QVariant());
    }
}

TEST(AppAppearanceController, ChoosingStoresAndAppliesOnlyRealChanges) {
    platform::SimUserDefaults defaults;
    defaults.setValue(appearanceKey, QStringLiteral("dark"));
    defaults.setValue(glassKey, true);
    platform::SimAppearance desktop;
    AppAppearanceController controller(defaults, desktop);
    EXPECT_EQ(controller.appearance(), AppAppearance::dark);
    EXPECT_TRUE(controller.liquidGlassEnabled());
    EXPECT_FALSE(controller.notchLiquidGlassEnabled());
    controller.apply();
    EXPECT_TRUE(controller.isDark());

    QSignalSpy appearanceChanged(&controller, &AppAppearanceController::appearanceChanged);
    QSignalSpy schemeChanged(&controller, &AppAppearanceController::colorSchemeChanged);
    defaults.removeValue(appearanceKey);
    controller.setAppearance(AppAppearance::dark); // the current choice: nothing written or applied
    EXPECT_FALSE(defaults.isStored(appearanceKey));
    EXPECT_EQ(appearanceChanged.count(), 0);

    controller.setAppearanceRawValue(QStringLiteral("system"));
    EXPECT_EQ(defaults.persistentValue(appearanceKey), QVariant(QStringLiteral("system")));
    EXPECT_EQ(controller.colorScheme(), ColorScheme::light);
    EXPECT_EQ(schemeChanged.count(), 1);
    controller.setAppearanceRawValue(QStringLiteral("purple")); // not a choice
    EXPECT_EQ(controller.appearance(), AppAppearance::system);

    const QVariantList choices = controller.choices();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].toMap().value("option"), "system");
    EXPECT_EQ(choices[0].toMap().value("title"), "System");
    EXPECT_TRUE(choices[0].toMap().value("selected").toBool());
    EXPECT_FALSE(choices[2].toMap().value("selected").toBool());

    // The glass switches store only changes and leave the appearance alone.
    QSignalSpy glassChanged(&controller, &AppAppearanceController::liquidGlassEnabledChanged);
    defaults.removeValue(glassKey);
    controller.setLiquidGlassEnabled(true);
    EXPECT_FALSE(defaults.isStored(glassKey));
    controller.setLiquidGlassEnabled(false);
    controller.setNotchLiquidGlassEnabled(true);
    EXPECT_EQ(defaults.persistentValue(glassKey), QVariant(false));
    EXPECT_EQ(defaults.persistentValue(islandGlassKey), QVariant(true));
    EXPECT_EQ(glassChanged.count(), 1);
    EXPECT_EQ(defaults.persistentValue(appearanceKey), QVariant(QStringLiteral("system")));
}

TEST(AppAppearanceController, SystemFollowsTheDesktopAndAForcedChoiceDoesNot) {
    platform::SimUserDefaults defaults;
    platform::SimAppearance desktop;
    AppAppearanceController controller(defaults, desktop);
    QSignalSpy schemeChanged(&controller, &AppAppearanceController::colorSchemeChanged);
    desktop.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(schemeChanged.count(), 0); // nothing is applied before the start-up applies it
    controller.apply();
    EXPECT_TRUE(controller.isDark());
    desktop.setColorScheme(ColorScheme::light);
    EXPECT_FALSE(controller.isDark());
    EXPECT_EQ(schemeChanged.count(), 2);

    controller.setAppearance(AppAppearance::dark);
    desktop.setColorScheme(ColorScheme::dark);
    desktop.setColorScheme(ColorScheme::light);
    EXPECT_TRUE(controller.isDark());
    EXPECT_EQ(schemeChanged.count(), 3);
}

TEST(AppAppearanceController, SystemFollowsAColourSchemeChangeOfTheDesktopPortal) {
    testsupport::PrivateBus bus;
    QUORVELLE_REQUIRE(bus.isRunning(), "dbus-daemon for a private bus");
    const QString name = QStringLiteral("appearance-controller");
    {
        QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), name);
        testsupport::FakeDesktopPortal portal(bus.address());
        ASSERT_TRUE(portal.isRunning());
        platform::SimUserDefaults defaults;
        platform::LinuxAppearance desktop(connection);
        AppAppearanceController controller(defaults, desktop);
        controller.apply();
        EXPECT_FALSE(controller.isDark());
        portal.setSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.isDark(); }, 5000));
        portal.setSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isDark(); }, 5000));
    }
    QDBusConnection::disconnectFromBus(name);
}
