#include "bluetoothsleep/BluetoothSleepModule.h"
#include "core/features/AppFeature.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureServices.h"
#include "settings/SettingsContentRegistry.h"

#include <gtest/gtest.h>

TEST(BluetoothSleepModule, BindsTheFeatureAndShowsItsSectionOnTheEnergyPage) {
    AppLifecycle lifecycle;
    BluetoothSleepModule().attach(lifecycle);
    EXPECT_TRUE(FeatureServices::shared().hasBinding(AppFeature::bluetoothSleep));
    EXPECT_TRUE(SettingsContentRegistry::shared().sectionView(SettingsSectionAnchor::bluetoothSleep));
}
