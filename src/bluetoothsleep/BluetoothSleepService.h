#pragma once

#include "platform/session/PowerInhibit.h"

#include <QtCore/QObject>
#include <optional>

namespace platform {
class BluetoothPower;
class SessionActivity;
class UserDefaults;
} // namespace platform

// Switches the Bluetooth controller off when the machine goes to sleep and, when the user wants
// it, back on at wake, so that headphones in a bag stop connecting to a sleeping machine. Only a
// controller this service switched off is switched on again. The promise to switch it back on is
// stored in the settings before the controller goes off, so a quit or crash between sleep and
// wake is honoured at the next sync.
//
// While watching it holds a sleep-delay lock, so the machine waits for the controller to go off
// before it sleeps. Main thread only.
class BluetoothSleepService : public QObject {
    Q_OBJECT
    // None until the first look for a controller has answered.
    Q_PROPERTY(bool isSupported READ isSupportedOrUnknown NOTIFY isSupportedChanged)
public:
    BluetoothSleepService(platform::UserDefaults& defaults, platform::BluetoothPower& bluetooth,
                          platform::SessionActivity& session, platform::PowerInhibit& power, QObject* parent = nullptr);
    ~BluetoothSleepService() override;

    static BluetoothSleepService& shared();

    // Whether the machine has a Bluetooth controller; none until it has been looked for.
    std::optional<bool> isSupported() const { return m_supported; }
    // For views: unknown counts as supported, so that no "no controller" text flashes up.
    bool isSupportedOrUnknown() const { return m_supported.value_or(true); }

    // Settles an owed restore, then watches sleep and wake while the feature is installed and on.
    Q_INVOKABLE void syncWithPreferences();
    void stop();
    bool isWatching() const { return m_watching; }

Q_SIGNALS:
    void isSupportedChanged();

private:
    void continueSync();
    void start();
    void willSleep();
    void didWake();
    void restoreIfOwed();
    void holdSleepDelay();
    void releaseSleepDelay();

    platform::UserDefaults& m_defaults;
    platform::BluetoothPower& m_bluetooth;
    platform::SessionActivity& m_session;
    platform::PowerInhibit& m_power;
    std::optional<bool> m_supported;
    bool m_probing = false;
    bool m_watching = false;
    std::optional<platform::PowerInhibit::AssertionID> m_sleepDelay;
};
