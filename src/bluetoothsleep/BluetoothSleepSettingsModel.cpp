#include "bluetoothsleep/BluetoothSleepSettingsModel.h"

#include "bluetoothsleep/BluetoothSleepService.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/SettingsBinding.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

BluetoothSleepSettingsModel::BluetoothSleepSettingsModel(QObject* parent)
    : BluetoothSleepSettingsModel(BluetoothSleepService::shared(), platform::Platform::shared().userDefaults(), parent) {}

BluetoothSleepSettingsModel::BluetoothSleepSettingsModel(BluetoothSleepService& service, platform::UserDefaults& defaults,
                                                         QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults), m_settings(new SettingsBinding(defaults, this)) {
    m_settings->bind(DefaultsKey::bluetoothSleepRestoreOnWake);
    connect(&m_service, &BluetoothSleepService::isSupportedChanged, this, &BluetoothSleepSettingsModel::changed);
    connect(&m_defaults, &platform::UserDefaults::valuesChanged, this, &BluetoothSleepSettingsModel::changed);
    connect(&L10n::shared(), &L10n::languageChanged, this, &BluetoothSleepSettingsModel::changed);
}

bool BluetoothSleepSettingsModel::isSupported() const { return m_service.isSupportedOrUnknown(); }
bool BluetoothSleepSettingsModel::enabled() const { return m_defaults.boolValue(DefaultsKey::bluetoothSleepEnabled); }

void BluetoothSleepSettingsModel::setEnabled(bool enabled) {
    if (enabled == this->enabled())
        return;
    m_defaults.setValue(DefaultsKey::bluetoothSleepEnabled, enabled);
    m_service.syncWithPreferences();
}


QVariantMap BluetoothSleepSettingsModel::texts() const {
    const BluetoothSleepStrings& s = FeatureStrings::bluetoothSleep(L10n::shared().language());
    return {{QStringLiteral("pageTitle"), s.pageTitle},   {QStringLiteral("enable"), s.enable},
            {QStringLiteral("enableCaption"), s.enableCaption}, {QStringLiteral("restore"), s.restoreToggle},
            {QStringLiteral("restoreCaption"), s.restoreCaption}, {QStringLiteral("unsupported"), s.unsupported}};
}
