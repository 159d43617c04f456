#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/AppearanceStrings.h"
#include "core/localization/BackupFeatureStrings.h"
#include "core/localization/BluetoothSleepStrings.h"
#include "core/localization/FanControlFeatureStrings.h"
#include "core/localization/FeatureHubStrings.h"
#include "core/localization/KeepAwakeAutomationStrings.h"
#include "core/localization/KeepAwakeDisplaySleepStrings.h"
#include "core/localization/SettingsStoreStrings.h"

// The per-feature text catalogs, each built for one interface language.
namespace FeatureStrings {

inline const AppearanceStrings& appearance(AppLanguage language) { return AppearanceStrings::forLanguage(language); }
inline const BackupFeatureStrings& backup(AppLanguage language) { return BackupFeatureStrings::forLanguage(language); }
inline const SettingsStoreStrings& settingsStore(AppLanguage language) {
    return SettingsStoreStrings::forLanguage(language);
}
inline const FeatureHubStrings& hub(AppLanguage language) { return FeatureHubStrings::forLanguage(language); }
inline const FanControlFeatureStrings& fanControl(AppLanguage language) {
    return FanControlFeatureStrings::forLanguage(language);
}
inline const BluetoothSleepStrings& bluetoothSleep(AppLanguage language) {
    return BluetoothSleepStrings::forLanguage(language);
}

inline const KeepAwakeAutomationStrings& keepAwakeAutomation(AppLanguage language) {
    return KeepAwakeAutomationStrings::forLanguage(language);
}
inline const KeepAwakeDisplaySleepStrings& keepAwakeDisplaySleep(AppLanguage language) {
    return KeepAwakeDisplaySleepStrings::forLanguage(language);
}

} // namespace FeatureStrings
