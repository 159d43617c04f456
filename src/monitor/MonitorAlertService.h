#pragma once

#include "core/features/AppFeature.h"
#include "core/localization/AppLanguage.h"
#include "monitor/SustainedAlertGate.h"
#include "monitor/SystemSnapshot.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <functional>
#include <map>

class SystemMonitor;
namespace platform {
class UserDefaults;
}

// Notifications when a reading crosses a limit the user chose: sustained high CPU use, a hot CPU
// or battery, critical memory pressure, low free space on a disk, a low battery. Each kind posts
// at most once per cooldown. Follows the monitor's snapshots only while an alert is on. Main
// thread.
class MonitorAlertService : public QObject {
    Q_OBJECT
public:
    struct Services {
        platform::UserDefaults* defaults = nullptr;
        // The engine to follow and to tell; none in tests that hand snapshots in themselves.
        SystemMonitor* monitor = nullptr;
        // Monotonic seconds: the cooldown must not depend on the wall clock, which may be set back.
        std::function<double()> uptime;
        std::function<void(const QString& title, const QString& body)> post;
        std::function<void()> requestPermission;
        std::function<bool()> hasInternalBattery;
        std::function<AppLanguage()> language;
    };

    explicit MonitorAlertService(Services services, QObject* parent = nullptr);
    static MonitorAlertService& shared();

    void syncWithPreferences();
    static bool anyEnabled(const platform::UserDefaults& defaults, bool hasInternalBattery);
    // One snapshot's alerts.
    void evaluate(const SystemSnapshot& snapshot);

private:
    enum class Kind { cpu, cpuTemperature, memory, disk, battery, batteryTemperature };

    bool usable(const QString& key, AppFeature feature) const;
    void send(Kind kind, const QString& title, const QString& body);
    void resetGates();

    Services m_services;
    QMetaObject::Connection m_subscription;
    SustainedAlertGate m_cpuUsageGate;
    SustainedAlertGate m_cpuTemperatureGate;
    SustainedAlertGate m_batteryTemperatureGate;
    std::map<Kind, double> m_lastSent;
};
