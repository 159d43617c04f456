#pragma once

#include "monitor/MonitorSamplingPolicy.h"
#include "monitor/SystemMonitorPanelNeeds.h"
#include "monitor/SystemSnapshot.h"
#include "platform/core/Clock.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace platform {
class PowerSourceEvents;
class SerialQueue;
class UserDefaults;
} // namespace platform
class MonitorSources;
class SamplingPass;

// The one sampling engine of the system monitor. Consumers declare what they show (the menu
// panel's page, the island, views with live data, the menu-bar metrics, the alerts); from that,
// the settings and the installed features the engine derives a plan of what to read, runs a
// timer only while the plan is not empty, reads on its own queue and publishes one snapshot on the
// main thread. Nothing is read that no consumer needs, and each kind only as often as its stride
// asks (MonitorSamplingPolicy).
//
// Every entry point belongs to the main thread; called from another thread it posts itself there.
class SystemMonitor : public QObject {
    Q_OBJECT
public:
    using SamplingPlan = ::SamplingPlan;

    struct Services {
        platform::Clock& clock;
        platform::UserDefaults& defaults;
        std::unique_ptr<MonitorSources> sources;
        std::unique_ptr<platform::SerialQueue> queue;
        // Changes of the power sources; may be null. Followed only on a machine with a battery.
        platform::PowerSourceEvents* powerSourceEvents = nullptr;
    };

    // The timer's period may be late by this share of it, so wake-ups can be coalesced.
    static constexpr double timerTolerance = 0.15;
    // The GPU read an immediate refresh skipped comes this much later.
    static constexpr double deferredGPURefreshDelay = 0.9;

    explicit SystemMonitor(Services services, QObject* parent = nullptr);
    // Waits for the pass in flight.
    ~SystemMonitor() override;

    // The application's engine over this machine, made on first use; it ends with the application.
    static SystemMonitor& shared();
    // The fans whose speeds can be read, found once per process.
    static int fanTelemetryCount();
    static bool fanTelemetryAvailable() { return fanTelemetryCount() > 0; }

    // The latest readings; snapshotChanged() follows each new one.
    const SystemSnapshot& snapshot() const { return m_snapshot; }

    // The menu panel's page needs.
    void setMenuPanelNeeds(const SystemMonitorPanelNeeds& needs);
    // The island's expanded monitor detail.
    void setNotchDetailNeeds(const SystemMonitorPanelNeeds& needs);
    // The island's watch over peripheral batteries.
    void setNotchAccessoryMonitoring(bool on);
    void setNotchVisible(bool visible);
    // A view showing live monitor data comes and goes.
    void panelDidAppear();
    void panelDidDisappear();
    // No GPU read for `duration` seconds (at least 0.1) while transient interface work runs.
    void suppressGPUReadsForTransientUI(double duration);
    // At least one monitor metric is in the menu bar.
    void setMenuBarActive(bool active);
    // At least one monitor alert is on.
    void setAlertsActive(bool active);
    // A monitor feature was installed or removed.
    void planDidChange();
    // The base tick in seconds (the setting, already limited to 1, 2 or 5); below 1 counts as 1.
    void setInterval(int seconds);

    // Stops the timer and the queue (waiting for the pass in flight); later calls do nothing.
    void shutDown();

    // What the consumers and the settings ask for now.
    SamplingPlan currentPlan() const;
    bool shouldRun() const;
    bool isForeground() const;
    bool isTimerRunning() const { return m_timer.has_value(); }
    int intervalSeconds() const { return m_intervalSeconds; }
    int scheduledWakeTicks() const { return m_scheduledWakeTicks; }
    int tickCount() const { return m_tickCount; }

    // A refresh now, unless one is running (it then runs once more afterwards).
    void refresh(bool suppressImmediateGPU);

Q_SIGNALS:
    void snapshotChanged();

private:
    // Runs `fn` now on the main thread, else posts it there; false when it was posted.
    bool onMainThread(std::function<void()> fn);
    void stopTimerIfIdle();
    void ensureTimer();
    void applyPeripheralBatterySwitch(const SamplingPlan& plan);
    void resyncIfPlanChanged();
    void syncTimerCadence(const SamplingPlan& plan);
    void startTimer();
    void invalidateTimer();
    void scheduleDeferredGPURefreshIfNeeded();
    void publish(const SamplingPlan& plan, bool foreground, bool sampled, SystemSnapshot snapshot);
    void installPowerSourceObserver();
    void setActiveFlag(bool& flag, bool active);

    platform::Clock& m_clock;
    platform::UserDefaults& m_defaults;
    std::unique_ptr<MonitorSources> m_sources;
    std::unique_ptr<SamplingPass> m_pass;
    std::unique_ptr<platform::SerialQueue> m_queue;
    platform::PowerSourceEvents* m_powerSourceEvents;
    bool m_ended = false;

    SystemSnapshot m_snapshot;
    std::optional<platform::TimerId> m_timer;
    int m_intervalSeconds = 2;
    int m_panelClients = 0;
    SystemMonitorPanelNeeds m_menuPanelNeeds;
    bool m_notchVisible = false;
    SystemMonitorPanelNeeds m_notchDetailNeeds;
    bool m_notchAccessoryMonitoring = false;
    bool m_menuBarActive = false;
    bool m_alertsActive = false;
    bool m_refreshInFlight = false;
    bool m_pendingRefresh = false;
    bool m_pendingRefreshSuppressesGPU = false;
    double m_suppressGPUReadsUntil = 0;
    int m_tickCount = 0;
    int m_scheduledWakeTicks = 1;
    std::optional<SamplingPlan> m_lastSyncedPlan;
    std::optional<SamplingPlan> m_lastPublishedPlan;
    std::optional<bool> m_lastPublishedForeground;
};
