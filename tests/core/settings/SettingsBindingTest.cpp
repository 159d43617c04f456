#include "TestEnvironment.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/SettingsBinding.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {
struct BindingFixture {
    platform::SimUserDefaults defaults;
    SettingsBinding binding{defaults};
    BindingFixture() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        binding.bind({DefaultsKey::keepAwakeAutoStart, DefaultsKey::appearance});
        binding.bind(DefaultsKey::batteryLimit,
                     [](const QVariant& value) { return qlonglong(Defaults::sanitizedBatteryLimit(value.toLongLong())); });
    }
};
} // namespace

TEST(SettingsBinding, ReadsEachKeyInItsTablesType) {
    BindingFixture f;
    EXPECT_EQ(f.binding.value(DefaultsKey::keepAwakeAutoStart).typeId(), QMetaType::Bool);
    EXPECT_EQ(f.binding.value(DefaultsKey::appearance), QVariant(QStringLiteral("system")));
    EXPECT_EQ(f.binding.value(DefaultsKey::batteryLimit).typeId(), QMetaType::LongLong);
    // A key the table does not know gets no property.
    f.binding.bind(QStringLiteral("noSuchSetting"));
    EXPECT_FALSE(f.binding.contains(QStringLiteral("noSuchSetting")));
}

TEST(SettingsBinding, WritesGoToTheStoreCleanedAndOfTheRightType) {
    BindingFixture f;
    QSignalSpy changed(&f.binding, &SettingsBinding::settingChanged);
    const struct {
        QString key;
        QVariant written;
        QVariant stored;
    } cases[] = {
        {DefaultsKey::keepAwakeAutoStart, true, true},
        {DefaultsKey::batteryLimit, 20, qlonglong(20)},
        {DefaultsKey::batteryLimit, 25, qlonglong(10)}, // not a choice: the sanitizer's fallback
        {DefaultsKey::appearance, QStringLiteral("dark"), QStringLiteral("dark")},
    };
    for (const auto& c : cases) {
        f.binding.write(c.key, c.written);
        EXPECT_EQ(f.defaults.object(c.key), c.stored) << c.key.toStdString();
        EXPECT_EQ(f.binding.value(c.key), c.stored) << c.key.toStdString();
    }
    EXPECT_EQ(changed.size(), 4);
    // A value that cannot take the key's type leaves the stored one.
    f.binding.write(DefaultsKey::batteryLimit, QVariantList{1, 2});
    EXPECT_EQ(f.defaults.object(DefaultsKey::batteryLimit), QVariant(qlonglong(10)));
}

TEST(SettingsBinding, FollowsChangesMadeElsewhere) {
    BindingFixture f;
    QSignalSpy changed(&f.binding, &SettingsBinding::settingChanged);
    f.defaults.setValue(DefaultsKey::keepAwakeAutoStart, true);
    f.defaults.setValue(DefaultsKey::keepAwakeMouseJiggleEnabled, true); // not bound
    testsupport::drainMainQueue();
    EXPECT_EQ(f.binding.value(DefaultsKey::keepAwakeAutoStart), QVariant(true));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().first().toString(), DefaultsKey::keepAwakeAutoStart);
    EXPECT_FALSE(f.binding.contains(DefaultsKey::keepAwakeMouseJiggleEnabled));
}
