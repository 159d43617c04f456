#include "bluetoothsleep/BluetoothSleepModule.h"

#include "bluetoothsleep/BluetoothSleepService.h"
#include "bluetoothsleep/BluetoothSleepViews.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureServices.h"
#include "settings/SettingsContentRegistry.h"

void BluetoothSleepModule::attach(AppLifecycle&) {
    SettingsContentRegistry::shared().registerSection(SettingsSectionAnchor::bluetoothSleep,
                                                      BluetoothSleepViews::url(QStringLiteral("BluetoothSleepSettingsSection")));
    FeatureServices::shared().bind(AppFeature::bluetoothSleep, [] { BluetoothSleepService::shared().syncWithPreferences(); });
}
