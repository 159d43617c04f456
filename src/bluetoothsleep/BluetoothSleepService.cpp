#include "bluetoothsleep/BluetoothSleepService.h"

#include "bluetoothsleep/BluetoothSleepSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/hw/BluetoothPower.h"
#include "platform/session/SessionActivity.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QPointer>

BluetoothSleepService::BluetoothSleepService(platform::UserDefaults& defaults, platform::BluetoothPower& bluetooth,
                                             platform::SessionActivity& session, platform::PowerInhibit& power,
                                             QObject* parent)
    : QObject(parent), m_defaults(defaults), m_bluetooth(bluetooth), m_session(session), m_power(power) {}

BluetoothSleepService::~BluetoothSleepService() { stop(); }

BluetoothSleepService& BluetoothSleepService::shared() {
    static BluetoothSleepService* service = [] {
        platform::Platform& p = platform::Platform::shared();
        static std::unique_ptr<platform::PowerInhibit> power = p.makePowerInhibit();
        return new BluetoothSleepService(p.userDefaults(), p.bluetoothPower(), p.sessionActivity(), *power);
    }();
    return *service;
}

void BluetoothSleepService::syncWithPreferences() {
    if (m_supported) {
        continueSync();
        return;
    }
    // The controller is looked for once; the sync goes on when the answer is in.
    if (m_probing)
        return;
    m_probing = true;
    QPointer<BluetoothSleepService> self(this);
    m_bluetooth.readPower([self](std::optional<bool> poweredOn) {
        if (!self)
            return;
        self->m_probing = false;
        self->m_supported = poweredOn.has_value();
        Q_EMIT self->isSupportedChanged();
        self->continueSync();
    });
}

void BluetoothSleepService::continueSync() {
    // Without a controller nothing is watched and nothing restored.
    if (m_supported != true)
        return;
    restoreIfOwed();
    if (isAvailable(AppFeature::bluetoothSleep, m_defaults) && m_defaults.boolValue(DefaultsKey::bluetoothSleepEnabled)) {
        if (!m_watching)
            start();
        return;
    }
    stop();
}

void BluetoothSleepService::start() {
    m_watching = true;
    connect(&m_session, &platform::SessionActivity::willSleep, this, &BluetoothSleepService::willSleep);
    connect(&m_session, &platform::SessionActivity::didWake, this, &BluetoothSleepService::didWake);
    holdSleepDelay();
}

void BluetoothSleepService::stop() {
    if (!m_watching)
        return;
    m_watching = false;
    disconnect(&m_session, &platform::SessionActivity::willSleep, this, nullptr);
    disconnect(&m_session, &platform::SessionActivity::didWake, this, nullptr);
    releaseSleepDelay();
}

void BluetoothSleepService::holdSleepDelay() {
    if (m_sleepDelay)
        return;
    const auto made = m_power.create(platform::PowerInhibit::Kind::DelaySystemSleep,
                                     QStringLiteral("Quorvelle: switch Bluetooth off before sleep"));
    if (made)
        m_sleepDelay = made.value();
}

void BluetoothSleepService::releaseSleepDelay() {
    if (m_sleepDelay)
        m_power.release(*m_sleepDelay);
    m_sleepDelay.reset();
}

void BluetoothSleepService::willSleep() {
    QPointer<BluetoothSleepService> self(this);
    m_bluetooth.readPower([self](std::optional<bool> poweredOn) {
        if (!self)
            return;
        const auto plan = BluetoothSleepSupport::sleepPlan(poweredOn.value_or(false),
                                                           self->m_defaults.boolValue(DefaultsKey::bluetoothSleepRestoreOnWake));
        // The promise is stored first: a crash between the two leaves a promise, never a
        // controller that is off for good.
        self->m_defaults.setValue(DefaultsKey::bluetoothSleepRestorePending, plan.owesRestore);
        self->m_defaults.synchronize();
        if (!poweredOn || !plan.powersOff) {
            self->releaseSleepDelay();
            return;
        }
        self->m_bluetooth.setPower(false, [self](bool) {
            // The sleep may go on now.
            if (self)
                self->releaseSleepDelay();
        });
    });
}

void BluetoothSleepService::didWake() {
    if (m_watching)
        holdSleepDelay();
    restoreIfOwed();
}

void BluetoothSleepService::restoreIfOwed() {
    const bool owed = m_defaults.boolValue(DefaultsKey::bluetoothSleepRestorePending);
    // The promise is dropped after one check, whatever it finds.
    m_defaults.setValue(DefaultsKey::bluetoothSleepRestorePending, false);
    if (!owed)
        return;
    QPointer<BluetoothSleepService> self(this);
    m_bluetooth.readPower([self](std::optional<bool> poweredOn) {
        if (!self)
            return;
        if (BluetoothSleepSupport::restores(true, [&] { return poweredOn.value_or(false); }) && poweredOn)
            self->m_bluetooth.setPower(true, [](bool) {});
    });
}
