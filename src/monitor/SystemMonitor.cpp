#include "monitor/SystemMonitor.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/LinuxMonitorSources.h"
#include "monitor/SamplingPass.h"
#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"
#include "platform/hw/PowerSourceEvents.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <algorithm>

SystemMonitor::SystemMonitor(Services services, QObject* parent)
    : QObject(parent), m_clock(services.clock), m_defaults(services.defaults), m_sources(std::move(services.sources)),
      m_pass(std::make_unique<SamplingPass>(*m_sources, m_clock)), m_queue(std::move(services.queue)),
      m_powerSourceEvents(services.powerSourceEvents) {
    installPowerSourceObserver();
}

SystemMonitor::~SystemMonitor() { shutDown(); }

SystemMonitor& SystemMonitor::shared() {
    static SystemMonitor* monitor = [] {
        platform::Platform& p = platform::Platform::shared();
        // Power sources change only where there is a battery to follow; elsewhere no bus is asked.
        platform::PowerSourceEvents* powerEvents =
            PowerSampler::hasInternalBattery() ? &p.powerSourceEvents() : nullptr;
        auto* made = new SystemMonitor({p.clock(), p.userDefaults(), std::make_unique<LinuxMonitorSources>(),
                                        std::make_unique<platform::SerialQueue>(
                                            QStringLiteral("com.quorvelle.utils.system-monitor")),
                                        powerEvents});
        // A quit waits for the pass in flight, never for more.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made, &SystemMonitor::shutDown);
        return made;
    }();
    return *monitor;
}

int SystemMonitor::fanTelemetryCount() { return shared().m_sources->fanTelemetryCount(); }

bool SystemMonitor::onMainThread(std::function<void()> fn) {
    if (platform::MainQueue::isMainThread())
        return true;
    platform::MainQueue::post([self = QPointer(this), fn = std::move(fn)] {
        if (self)
            fn();
    });
    return false;
}

// Consumers.

void SystemMonitor::setMenuPanelNeeds(const SystemMonitorPanelNeeds& needs) {
    if (!onMainThread([this, needs] { setMenuPanelNeeds(needs); }) || m_ended)
        return;
    if (needs == m_menuPanelNeeds) {
        if (shouldRun())
            ensureTimer();
        else
            stopTimerIfIdle();
        return;
    }
    const bool systemWasShown = m_menuPanelNeeds.system;
    const SamplingPlan before = currentPlan();
    m_menuPanelNeeds = needs;
    const SamplingPlan after = currentPlan();
    if (!shouldRun()) {
        stopTimerIfIdle();
        return;
    }
    ensureTimer();
    if (after.needGPUUsage) {
        // Opening the panel is transient work: its first pass leaves the GPU alone.
        const bool suppress = !before.needGPUUsage
            || (!systemWasShown && needs.system && m_defaults.boolValue(DefaultsKey::monitorSysGPU));
        refresh(suppress);
        if (suppress)
            scheduleDeferredGPURefreshIfNeeded();
    } else {
        refresh(false);
    }
}

void SystemMonitor::setNotchDetailNeeds(const SystemMonitorPanelNeeds& needs) {
    if (!onMainThread([this, needs] { setNotchDetailNeeds(needs); }) || m_ended || needs == m_notchDetailNeeds)
        return;
    m_notchDetailNeeds = needs;
    stopTimerIfIdle();
    ensureTimer();
    if (needs.any()) {
        refresh(true);
        scheduleDeferredGPURefreshIfNeeded();
    }
}

void SystemMonitor::setNotchAccessoryMonitoring(bool on) {
    if (!onMainThread([this, on] { setNotchAccessoryMonitoring(on); }) || m_ended || on == m_notchAccessoryMonitoring)
        return;
    m_notchAccessoryMonitoring = on;
    stopTimerIfIdle();
    ensureTimer();
    if (on)
        refresh(true);
}

void SystemMonitor::setNotchVisible(bool visible) {
    if (!onMainThread([this, visible] { setNotchVisible(visible); }) || m_ended || visible == m_notchVisible)
        return;
    m_notchVisible = visible;
    if (visible) {
        ensureTimer();
        refresh(true);
        scheduleDeferredGPURefreshIfNeeded();
    } else {
        stopTimerIfIdle();
        ensureTimer();
    }
}

void SystemMonitor::panelDidAppear() {
    if (!onMainThread([this] { panelDidAppear(); }) || m_ended)
        return;
    ++m_panelClients;
    ensureTimer();
    refresh(true);
    scheduleDeferredGPURefreshIfNeeded();
}

void SystemMonitor::panelDidDisappear() {
    if (!onMainThread([this] { panelDidDisappear(); }) || m_ended)
        return;
    m_panelClients = std::max(0, m_panelClients - 1);
    stopTimerIfIdle();
}

void SystemMonitor::suppressGPUReadsForTransientUI(double duration) {
    if (!onMainThread([this, duration] { suppressGPUReadsForTransientUI(duration); }) || m_ended)
        return;
    m_suppressGPUReadsUntil = std::max(m_suppressGPUReadsUntil, m_clock.uptime() + std::max(duration, 0.1));
    if (!shouldRun())
        return;
    const SamplingPlan plan = currentPlan();
    if (!plan.isEmpty() && plan.needGPUUsage)
        scheduleDeferredGPURefreshIfNeeded();
}

void SystemMonitor::setMenuBarActive(bool active) {
    if (!onMainThread([this, active] { setMenuBarActive(active); }) || m_ended)
        return;
    setActiveFlag(m_menuBarActive, active);
}

void SystemMonitor::setAlertsActive(bool active) {
    if (!onMainThread([this, active] { setAlertsActive(active); }) || m_ended)
        return;
    setActiveFlag(m_alertsActive, active);
}

void SystemMonitor::setActiveFlag(bool& flag, bool active) {
    if (active == flag) {
        if (active)
            resyncIfPlanChanged();
        return;
    }
    flag = active;
    if (!active) {
        stopTimerIfIdle();
        return;
    }
    ensureTimer();
    refresh(false);
}

void SystemMonitor::planDidChange() {
    if (!onMainThread([this] { planDidChange(); }) || m_ended)
        return;
    resyncIfPlanChanged();
}

void SystemMonitor::setInterval(int seconds) {
    if (!onMainThread([this, seconds] { setInterval(seconds); }) || m_ended)
        return;
    const int interval = std::max(1, seconds);
    if (interval == m_intervalSeconds)
        return;
    m_intervalSeconds = interval;
    syncTimerCadence(currentPlan());
    if (m_timer) {
        invalidateTimer();
        startTimer();
    }
}

void SystemMonitor::shutDown() {
    if (m_ended)
        return;
    m_ended = true;
    invalidateTimer();
    m_queue->shutDown();
    m_sources->setPeripheralBatteriesEnabled(false);
    if (m_powerSourceEvents)
        m_powerSourceEvents->stop();
}

// The plan.

bool SystemMonitor::shouldRun() const {
    return m_panelClients > 0 || m_menuPanelNeeds.any() || m_notchDetailNeeds.any() || m_notchVisible
        || m_notchAccessoryMonitoring || m_menuBarActive || m_alertsActive;
}

bool SystemMonitor::isForeground() const {
    return m_panelClients > 0 || m_menuPanelNeeds.any() || m_notchDetailNeeds.any() || m_notchVisible;
}

SystemMonitor::SamplingPlan SystemMonitor::currentPlan() const {
    const SystemMonitorPanelNeeds n = m_menuPanelNeeds.merging(m_notchDetailNeeds);
    const bool panelOpen = m_panelClients > 0;
    const bool v = m_notchVisible;
    const bool a = m_notchAccessoryMonitoring;
    const bool b = m_sources->hasInternalBattery();
    const auto setting = [this](const QString& key) { return m_defaults.boolValue(key); };
    const auto installed = [this](AppFeature feature) { return isAvailable(feature, m_defaults); };
    // Asked only with fan control installed: its first answer probes the fans.
    const bool fans = installed(AppFeature::fanControl) && m_sources->fanTelemetryCount() > 0;

    const bool system = panelOpen || n.system;
    const bool temps = system && setting(DefaultsKey::monitorSysTemps);
    const bool powerShown = panelOpen || n.power || v;

    SamplingPlan plan;
    plan.needCPU = (n.cpu || v || (system && setting(DefaultsKey::monitorSysCPU))
                    || setting(DefaultsKey::monitorAlertCPU) || setting(DefaultsKey::menuBarCPU))
                   && installed(AppFeature::monitorCPU);
    plan.needMemory = (n.memory || v || (system && setting(DefaultsKey::monitorSysMemory))
                       || setting(DefaultsKey::menuBarMemory) || setting(DefaultsKey::monitorAlertMemory))
        && installed(AppFeature::monitorMemory);
    plan.needNetwork =
        (panelOpen || n.network || v || setting(DefaultsKey::menuBarNetwork)) && installed(AppFeature::monitorNetwork);
    plan.needDisk = (panelOpen || n.disk || setting(DefaultsKey::menuBarDiskUsage)
                     || setting(DefaultsKey::menuBarDiskActivity) || setting(DefaultsKey::monitorAlertDisk))
        && installed(AppFeature::monitorDisk);
    plan.needPower = (powerShown || (b && n.battery) || setting(DefaultsKey::menuBarPower)
                      || (b && setting(DefaultsKey::menuBarBattery)) || (b && setting(DefaultsKey::menuBarBatteryTime))
                      || (b && setting(DefaultsKey::monitorAlertBattery)))
        && installed(AppFeature::monitorPower);
    plan.needPeripheralBattery = (n.peripheralBattery || a || setting(DefaultsKey::menuBarPeripheralBattery))
        && installed(AppFeature::monitorPower);
    plan.needGPUUsage =
        (n.gpu || v || (system && setting(DefaultsKey::monitorSysGPU)) || setting(DefaultsKey::menuBarGPU))
        && installed(AppFeature::monitorGPU);
    plan.needCPUTemperature = (temps || n.cpuTemperature || setting(DefaultsKey::menuBarCPUTemperature)
                               || setting(DefaultsKey::monitorAlertCPUTemperature))
        && installed(AppFeature::monitorCPU);
    plan.needGPUTemperature = (temps || n.gpuTemperature || setting(DefaultsKey::menuBarGPUTemperature))
        && installed(AppFeature::monitorGPU);
    plan.needBatteryTemperature =
        ((powerShown && setting(DefaultsKey::monitorPwrTemperature)) || n.batteryTemperature
         || setting(DefaultsKey::menuBarBatteryTemperature) || setting(DefaultsKey::monitorAlertBatteryTemperature))
        && b && installed(AppFeature::monitorPower);
    plan.needFanSpeed = (panelOpen || n.fanSpeed || setting(DefaultsKey::menuBarFanSpeed)) && fans;
    plan.needConnectedDevices = (n.connectedDevices || setting(DefaultsKey::menuBarConnectedDevices))
        && installed(AppFeature::connectedDevices);
    return plan;
}

// The timer.

void SystemMonitor::applyPeripheralBatterySwitch(const SamplingPlan& plan) {
    m_sources->setPeripheralBatteriesEnabled(shouldRun() && plan.needPeripheralBattery);
}

void SystemMonitor::stopTimerIfIdle() {
    const SamplingPlan plan = currentPlan();
    applyPeripheralBatterySwitch(plan);
    if (shouldRun() && !plan.isEmpty())
        return;
    invalidateTimer();
}

void SystemMonitor::ensureTimer() {
    const SamplingPlan plan = currentPlan();
    applyPeripheralBatterySwitch(plan);
    if (!shouldRun() || plan.isEmpty())
        return;
    syncTimerCadence(plan);
    if (!m_timer)
        startTimer();
}

void SystemMonitor::resyncIfPlanChanged() {
    const SamplingPlan plan = currentPlan();
    applyPeripheralBatterySwitch(plan);
    if (!shouldRun() || plan.isEmpty())
        return;
    if (m_lastSyncedPlan && *m_lastSyncedPlan == plan)
        return;
    syncTimerCadence(plan);
    refresh(false);
}

void SystemMonitor::syncTimerCadence(const SamplingPlan& plan) {
    m_lastSyncedPlan = plan;
    const int wake = MonitorSamplingPolicy::wakeTicks(plan.kinds(), m_intervalSeconds, isForeground());
    if (wake == m_scheduledWakeTicks)
        return;
    m_scheduledWakeTicks = wake;
    m_tickCount = MonitorSamplingPolicy::alignedTick(m_tickCount, wake);
    if (m_timer) {
        invalidateTimer();
        startTimer();
    }
}

void SystemMonitor::startTimer() {
    const double period = double(m_intervalSeconds) * m_scheduledWakeTicks;
    QPointer<SystemMonitor> self(this);
    m_timer = m_clock.schedule(
        period,
        [self] {
            if (self)
                self->refresh(false);
        },
        platform::TimerOptions{true, timerTolerance * period});
}

void SystemMonitor::invalidateTimer() {
    if (m_timer)
        m_clock.cancel(*m_timer);
    m_timer.reset();
}

void SystemMonitor::scheduleDeferredGPURefreshIfNeeded() {
    QPointer<SystemMonitor> self(this);
    m_clock.schedule(deferredGPURefreshDelay, [self] {
        if (self && !self->m_ended && self->shouldRun() && self->currentPlan().needGPUUsage)
            self->refresh(false);
    });
}

// Refreshing and publishing.

void SystemMonitor::refresh(bool suppressImmediateGPU) {
    if (!onMainThread([this, suppressImmediateGPU] { refresh(suppressImmediateGPU); }) || m_ended)
        return;
    const SamplingPlan plan = currentPlan();
    applyPeripheralBatterySwitch(plan);
    if (plan.isEmpty()) {
        stopTimerIfIdle();
        return;
    }
    if (m_refreshInFlight) {
        // Any number of requests during a pass make one more pass.
        m_pendingRefresh = true;
        m_pendingRefreshSuppressesGPU = m_pendingRefreshSuppressesGPU || suppressImmediateGPU;
        return;
    }
    syncTimerCadence(plan);
    m_refreshInFlight = true;

    const SamplingPass::Request request{plan, m_tickCount, m_intervalSeconds, isForeground(), suppressImmediateGPU,
                                        m_suppressGPUReadsUntil};
    m_tickCount += m_scheduledWakeTicks;
    SamplingPass* pass = m_pass.get(); // outlives the queue: the destructor waits for it
    m_queue->run(this, [pass, request] { return pass->run(request); }, [this](SamplingPass::Result result) {
        publish(result.plan, result.foreground, result.sampled, std::move(result.snapshot));
    });
}

void SystemMonitor::publish(const SamplingPlan& plan, bool foreground, bool sampled, SystemSnapshot snapshot) {
    // A pass that read nothing for the same consumers wakes no observer.
    const bool unchanged = m_lastPublishedPlan && *m_lastPublishedPlan == plan && !sampled && m_lastPublishedForeground
        && *m_lastPublishedForeground == foreground;
    if (!unchanged) {
        m_snapshot = std::move(snapshot);
        m_lastPublishedPlan = plan;
        m_lastPublishedForeground = foreground;
        Q_EMIT snapshotChanged();
    }
    m_refreshInFlight = false;
    const bool pending = m_pendingRefresh;
    const bool suppress = m_pendingRefreshSuppressesGPU;
    m_pendingRefresh = false;
    m_pendingRefreshSuppressesGPU = false;
    if (pending && shouldRun() && !m_ended)
        refresh(suppress);
}

void SystemMonitor::installPowerSourceObserver() {
    if (!m_powerSourceEvents || !m_sources->hasInternalBattery())
        return;
    connect(m_powerSourceEvents, &platform::PowerSourceEvents::changed, this, [this] {
        if (shouldRun() && currentPlan().needPower)
            refresh(false);
    });
    m_powerSourceEvents->start();
}
