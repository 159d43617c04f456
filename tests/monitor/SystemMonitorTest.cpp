#include "FakeMonitorSources.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "fan/SMCValueCodec.h"
#include "monitor/SystemMonitor.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t GiB = 1ull << 30;

// The engine over fake readers, a manual clock and a queue that runs each pass at once.
struct Engine {
    platform::SimClock clock;
    platform::SimUserDefaults defaults;
    FakeMonitorSources* sources = nullptr;
    std::unique_ptr<SystemMonitor> monitor;
    int published = 0;

    explicit Engine(const std::function<void(FakeMonitorSources&)>& setUp = {}) {
        defaults.registerDefaults(Defaults::registeredDefaults());
        auto fake = std::make_unique<FakeMonitorSources>();
        sources = fake.get();
        if (setUp)
            setUp(*fake);
        monitor = std::make_unique<SystemMonitor>(SystemMonitor::Services{
            clock, defaults, std::move(fake), std::make_unique<platform::SerialQueue>(QStringLiteral("test"), platform::SerialQueue::Mode::Inline), nullptr});
        QObject::connect(monitor.get(), &SystemMonitor::snapshotChanged, monitor.get(), [this] { ++published; });
    }

    void set(const QString& key, const QVariant& value = true) { defaults.setValue(key, value); }
    void install(AppFeature feature, bool installed = true) { defaults.setValue(availabilityKey(feature), installed); }
    const SystemSnapshot& snapshot() const { return monitor->snapshot(); }
    int reads(const char* kind) const { return sources->reads.value(QLatin1String(kind)); }
};

QStringList names(const SamplingPlan& plan) {
    QStringList names;
    const std::pair<bool, const char*> flags[] = {
        {plan.needCPU, "cpu"},
        {plan.needMemory, "memory"},
        {plan.needNetwork, "network"},
        {plan.needDisk, "disk"},
        {plan.needPower, "power"},
        {plan.needPeripheralBattery, "peripheralBattery"},
        {plan.needGPUUsage, "gpu"},
        {plan.needCPUTemperature, "cpuTemperature"},
        {plan.needGPUTemperature, "gpuTemperature"},
        {plan.needBatteryTemperature, "batteryTemperature"},
        {plan.needFanSpeed, "fanSpeed"},
        {plan.needConnectedDevices, "connectedDevices"},
    };
    for (const auto& [set, name] : flags)
        if (set)
            names << QLatin1String(name);
    return names;
}

SystemMonitorPanelNeeds needs(std::initializer_list<bool SystemMonitorPanelNeeds::*> flags) {
    SystemMonitorPanelNeeds needs;
    for (const auto flag : flags)
        needs.*flag = true;
    return needs;
}

QByteArray flt(double value) { return *SMCValueCodec::encode(value, QStringLiteral("flt "), 4); }

} // namespace

TEST(SystemMonitorPlan, FollowsTheConsumersTheSettingsAndTheInstalledFeatures) {
    using N = SystemMonitorPanelNeeds;
    const struct Case {
        const char* what;
        std::function<void(Engine&)> setUp;
        QString expected;
    } cases[] = {
        {"nothing asked", [](Engine&) {}, ""},
        {"the island alone", [](Engine& e) { e.monitor->setNotchVisible(true); }, "cpu memory network power gpu"},
        {"the island on a machine with a battery",
         [](Engine& e) {
             e.sources->battery = true;
             e.monitor->setNotchVisible(true);
         },
         "cpu memory network power gpu batteryTemperature"},
        {"an open panel, readable fans, fan control installed",
         [](Engine& e) {
             e.sources->fans = 2;
             e.install(AppFeature::fanControl);
             e.monitor->panelDidAppear();
         },
         "cpu memory network disk power gpu cpuTemperature gpuTemperature fanSpeed"},
        {"an open panel with the system section's readings off",
         [](Engine& e) {
             for (const QString& key : {DefaultsKey::monitorSysCPU, DefaultsKey::monitorSysGPU,
                                        DefaultsKey::monitorSysMemory, DefaultsKey::monitorSysTemps})
                 e.set(key, false);
             e.monitor->panelDidAppear();
         },
         "network disk power"},
        {"the system section", [](Engine& e) { e.monitor->setMenuPanelNeeds(needs({&N::system})); },
         "cpu memory gpu cpuTemperature gpuTemperature"},
        {"battery menu-bar metrics without a battery",
         [](Engine& e) {
             for (const QString& key : {DefaultsKey::menuBarBattery, DefaultsKey::menuBarBatteryTime,
                                        DefaultsKey::monitorAlertBattery, DefaultsKey::menuBarBatteryTemperature})
                 e.set(key);
             e.monitor->setMenuBarActive(true);
         },
         ""},
        {"the power metric without a battery",
         [](Engine& e) {
             e.set(DefaultsKey::menuBarPower);
             e.monitor->setMenuBarActive(true);
         },
         "power"},
        {"battery metrics with a battery",
         [](Engine& e) {
             e.sources->battery = true;
             e.set(DefaultsKey::menuBarBatteryTime);
             e.set(DefaultsKey::monitorAlertBatteryTemperature);
             e.monitor->setAlertsActive(true);
         },
         "power batteryTemperature"},
        {"power monitoring not installed, the island watching accessories",
         [](Engine& e) {
             e.sources->battery = true;
             e.install(AppFeature::monitorPower, false);
             e.set(DefaultsKey::menuBarPower);
             e.monitor->setMenuPanelNeeds(needs({&N::battery, &N::batteryTemperature, &N::peripheralBattery}));
             e.monitor->setNotchAccessoryMonitoring(true);
         },
         ""},
        {"the island watching accessories", [](Engine& e) { e.monitor->setNotchAccessoryMonitoring(true); },
         "peripheralBattery"},
        {"fan control installed, no readable fan",
         [](Engine& e) {
             e.install(AppFeature::fanControl);
             e.set(DefaultsKey::menuBarFanSpeed);
             e.monitor->setMenuPanelNeeds(needs({&N::fanSpeed}));
         },
         ""},
        {"readable fans, fan control not installed",
         [](Engine& e) {
             e.sources->fans = 1;
             e.monitor->setMenuPanelNeeds(needs({&N::fanSpeed}));
         },
         ""},
        {"alerts and menu-bar metrics",
         [](Engine& e) {
             for (const QString& key : {DefaultsKey::monitorAlertCPU, DefaultsKey::monitorAlertMemory,
                                        DefaultsKey::monitorAlertDisk, DefaultsKey::monitorAlertCPUTemperature,
                                        DefaultsKey::menuBarGPUTemperature, DefaultsKey::menuBarConnectedDevices,
                                        DefaultsKey::menuBarNetwork})
                 e.set(key);
             e.monitor->setAlertsActive(true);
         },
         "cpu memory network disk cpuTemperature gpuTemperature connectedDevices"},
        {"CPU and GPU not installed",
         [](Engine& e) {
             e.install(AppFeature::monitorCPU, false);
             e.install(AppFeature::monitorGPU, false);
             e.monitor->setMenuPanelNeeds(needs({&N::system, &N::cpu, &N::gpu}));
         },
         "memory"},
        {"the island's detail and the menu panel together",
         [](Engine& e) {
             e.monitor->setNotchDetailNeeds(needs({&N::disk}));
             e.monitor->setMenuPanelNeeds(needs({&N::connectedDevices, &N::memory}));
         },
         "memory disk connectedDevices"},
    };
    for (const Case& c : cases) {
        Engine e;
        c.setUp(e);
        EXPECT_EQ(names(e.monitor->currentPlan()).join(' '), c.expected) << c.what;
    }
}

TEST(SystemMonitorPlan, TheFansAreProbedOnlyWithFanControlInstalled) {
    Engine e([](FakeMonitorSources& s) { s.fans = 1; });
    e.monitor->panelDidAppear();
    EXPECT_EQ(e.sources->fanCountQueries, 0);
    e.install(AppFeature::fanControl);
    EXPECT_TRUE(e.monitor->currentPlan().needFanSpeed);
    EXPECT_GT(e.sources->fanCountQueries, 0);
}

TEST(SystemMonitor, ReadsEachKindAsOftenAsItsStrideInTheBackground) {
    Engine e;
    for (const QString& key : {DefaultsKey::menuBarCPU, DefaultsKey::menuBarMemory, DefaultsKey::menuBarNetwork,
                               DefaultsKey::menuBarDiskUsage, DefaultsKey::menuBarPower,
                               DefaultsKey::menuBarPeripheralBattery, DefaultsKey::menuBarGPU,
                               DefaultsKey::menuBarConnectedDevices})
        e.set(key);
    e.monitor->setInterval(2);
    e.monitor->setMenuBarActive(true);
    EXPECT_EQ(e.monitor->scheduledWakeTicks(), 1);
    e.clock.advance(59 * 2); // ticks 0 ... 59
    // Strides at 2 s in the background: disk, GPU and devices 5 ticks, power 8, peripherals 30.
    const std::pair<const char*, int> expected[] = {{"cpu", 60},   {"memory", 60}, {"network", 60},
                                                    {"disk", 12},  {"power", 8},   {"peripheralBattery", 2},
                                                    {"gpu", 12},   {"devices", 12}, {"smc", 1}};
    for (const auto& [kind, count] : expected)
        EXPECT_EQ(e.reads(kind), count) << kind;
    EXPECT_TRUE(e.snapshot().cpuUsage);
    EXPECT_TRUE(e.snapshot().cpuHistory.isEmpty()) << "histories are not published in the background";
    EXPECT_TRUE(e.snapshot().netDownHistory.isEmpty());
    EXPECT_TRUE(e.sources->peripheralsEnabled);
}

TEST(SystemMonitor, ReadsEachKindAsOftenAsItsStrideInTheForeground) {
    using N = SystemMonitorPanelNeeds;
    Engine e;
    e.monitor->setInterval(1);
    e.monitor->setMenuPanelNeeds(needs({&N::cpu, &N::memory, &N::network, &N::disk, &N::power, &N::peripheralBattery,
                                        &N::connectedDevices}));
    e.clock.advance(29); // ticks 0 ... 29
    const std::pair<const char*, int> expected[] = {{"cpu", 30},  {"memory", 30}, {"network", 30},
                                                    {"disk", 30}, {"power", 30},  {"peripheralBattery", 2},
                                                    {"devices", 15}};
    for (const auto& [kind, count] : expected)
        EXPECT_EQ(e.reads(kind), count) << kind;
    EXPECT_EQ(e.snapshot().cpuHistory.size(), 29) << "every usage but the first read's";
    EXPECT_EQ(e.snapshot().netDownHistory.size(), 30);
    EXPECT_EQ(e.snapshot().memoryHistory.size(), 30);
    EXPECT_DOUBLE_EQ(e.snapshot().cpuHistory.last(), 0.3);
}

TEST(SystemMonitor, TheTimerWakesAtTheCommonDivisorOfTheStridesAndSkipsPublishingWhenNothingWasDue) {
    Engine e;
    e.set(DefaultsKey::menuBarDiskUsage);
    e.set(DefaultsKey::menuBarPower);
    e.monitor->setInterval(1);
    e.monitor->setMenuBarActive(true);
    // Disk every 10 ticks, power every 15: the timer wakes every 5.
    EXPECT_EQ(e.monitor->scheduledWakeTicks(), 5);
    EXPECT_EQ(e.clock.nextDueIn(), 5);
    e.clock.advance(30); // ticks 0, 5, … 30
    EXPECT_EQ(e.reads("disk"), 4);
    EXPECT_EQ(e.reads("power"), 3);
    // Ticks 5 and 25 read nothing and publish nothing.
    EXPECT_EQ(e.published, 5);
}

TEST(SystemMonitor, CadenceAtEachIntervalWithAlignedTicks) {
    const struct {
        int interval;
        int powerOnlyWake;
    } cases[] = {{1, 15}, {2, 8}, {5, 3}};
    for (const auto& c : cases) {
        Engine e;
        e.set(DefaultsKey::menuBarPower);
        e.monitor->setInterval(c.interval);
        e.monitor->setMenuBarActive(true);
        EXPECT_EQ(e.monitor->scheduledWakeTicks(), c.powerOnlyWake) << c.interval;
        EXPECT_DOUBLE_EQ(e.clock.nextDueIn(), c.interval * c.powerOnlyWake) << c.interval;
        e.clock.advance(c.interval * c.powerOnlyWake);
        EXPECT_EQ(e.monitor->tickCount(), 2 * c.powerOnlyWake);
        EXPECT_EQ(e.reads("power"), 2) << "power is due at every firing";

        // CPU as well: the timer wakes every tick and power stays due on its own stride.
        e.set(DefaultsKey::menuBarCPU);
        e.monitor->planDidChange();
        EXPECT_EQ(e.monitor->scheduledWakeTicks(), 1);
        EXPECT_DOUBLE_EQ(e.clock.nextDueIn(), c.interval);
        const int readsBefore = e.reads("power");
        e.clock.advance(c.interval * c.powerOnlyWake * 2);
        EXPECT_EQ(e.reads("power"), readsBefore + 2) << c.interval;

        // Back to power alone: the next tick is rounded up to a multiple of the wake ticks.
        e.set(DefaultsKey::menuBarCPU, false);
        e.monitor->planDidChange();
        EXPECT_EQ(e.monitor->tickCount() % c.powerOnlyWake, 0) << c.interval;
    }
}

TEST(SystemMonitor, RequestsDuringAPassMakeOneMorePassThatSkipsTheGPU) {
    using N = SystemMonitorPanelNeeds;
    Engine e;
    e.monitor->setInterval(1);
    e.monitor->setMenuPanelNeeds(needs({&N::cpu, &N::gpu}));
    EXPECT_EQ(e.reads("gpu"), 0) << "the panel's first pass leaves the GPU alone";
    e.clock.advance(0.9);
    EXPECT_EQ(e.reads("gpu"), 1) << "the deferred pass reads it";

    bool armed = true;
    e.sources->duringCPURead = [&] {
        if (!armed)
            return;
        armed = false;
        e.monitor->refresh(false);
        e.monitor->refresh(true);
        e.monitor->refresh(false);
    };
    const int cpuBefore = e.reads("cpu"), publishedBefore = e.published;
    e.monitor->refresh(false);
    EXPECT_EQ(e.reads("cpu"), cpuBefore + 2) << "exactly one more pass";
    EXPECT_EQ(e.reads("gpu"), 2) << "the pending pass skips the GPU";
    EXPECT_EQ(e.published, publishedBefore + 2);
}

TEST(SystemMonitor, TheGPUIsLeftAloneWhileTheInterfaceOpensWithoutCountingAMiss) {
    using N = SystemMonitorPanelNeeds;
    Engine e;
    e.monitor->setInterval(1);
    e.monitor->setMenuPanelNeeds(needs({&N::gpu}));
    e.clock.advance(0.9);
    ASSERT_EQ(e.snapshot().gpuUsage, 0.5);

    e.sources->gpu = std::nullopt;
    e.monitor->suppressGPUReadsForTransientUI(3.5);
    e.clock.advance(3.1); // the deferred pass and three timer passes, all within the pause
    EXPECT_EQ(e.reads("gpu"), 1);
    EXPECT_EQ(e.snapshot().gpuUsage, 0.5);
    // After the pause the failures count: three are bridged, the fourth drops the value.
    e.clock.advance(1);
    e.clock.advance(1);
    e.clock.advance(1);
    EXPECT_EQ(e.snapshot().gpuUsage, 0.5);
    e.clock.advance(1);
    EXPECT_EQ(e.reads("gpu"), 5);
    EXPECT_FALSE(e.snapshot().gpuUsage);
}

TEST(SystemMonitor, CPUUsageSurvivesThreeFailedReadsAndAPauseClearsIt) {
    Engine e;
    e.set(DefaultsKey::menuBarCPU);
    e.monitor->setInterval(1);
    e.monitor->setMenuBarActive(true);
    EXPECT_FALSE(e.snapshot().cpuUsage) << "the first read has nothing to measure against";
    e.clock.advance(1);
    ASSERT_EQ(e.snapshot().cpuUsage, 0.3);
    EXPECT_EQ(e.snapshot().cpuUsageReadAt, e.clock.uptime());

    const std::optional<CPUTicks> working = e.sources->ticks;
    e.sources->ticks = std::nullopt;
    for (int i = 0; i < 3; ++i) {
        e.clock.advance(1);
        EXPECT_EQ(e.snapshot().cpuUsage, 0.3) << i;
    }
    e.clock.advance(1);
    EXPECT_FALSE(e.snapshot().cpuUsage);
    EXPECT_FALSE(e.snapshot().cpuUsageReadAt);

    // Counters that went backwards (a wrapped counter) give no usage but are kept to measure from.
    e.sources->ticks = CPUTicks{working->busy / 2, working->total + 500};
    e.clock.advance(1);
    EXPECT_FALSE(e.snapshot().cpuUsage);
    e.clock.advance(1);
    EXPECT_EQ(e.snapshot().cpuUsage, 0.3);

    // A pause longer than 12.5 s: the first read clears the usage at once, the next measures again.
    e.monitor->setMenuBarActive(false);
    e.clock.advance(13);
    e.monitor->setMenuBarActive(true);
    EXPECT_FALSE(e.snapshot().cpuUsage);
    e.clock.advance(1);
    EXPECT_EQ(e.snapshot().cpuUsage, 0.3);
}

TEST(SystemMonitor, MemoryFiguresAreBridgedForFourFailuresWithinTwelveSeconds) {
    Engine e;
    e.set(DefaultsKey::menuBarMemory);
    e.monitor->setInterval(1);
    e.sources->memory->swapUsed = 2 * GiB;
    e.sources->pressure = MemoryPressure::warning;
    e.monitor->setMenuBarActive(true);
    ASSERT_EQ(e.snapshot().memoryUsed, 4096u);
    EXPECT_EQ(e.snapshot().memoryPressure, MemoryPressure::warning);

    // A fresh reading without swap or pressure keeps the known ones.
    e.sources->memory->swapUsed = std::nullopt;
    e.sources->memory->used = 5000;
    e.sources->pressure = std::nullopt;
    e.clock.advance(1);
    EXPECT_EQ(e.snapshot().memoryUsed, 5000u);
    EXPECT_EQ(e.snapshot().memorySwapUsed, 2 * GiB);
    EXPECT_EQ(e.snapshot().memoryPressure, MemoryPressure::warning);

    e.sources->memory = std::nullopt;
    e.sources->pressure = MemoryPressure::critical;
    for (int i = 0; i < 4; ++i) {
        e.clock.advance(1);
        EXPECT_EQ(e.snapshot().memoryUsed, 5000u) << i;
        EXPECT_EQ(e.snapshot().memoryPressure, MemoryPressure::critical) << "a known pressure is taken";
    }
    e.clock.advance(1);
    EXPECT_FALSE(e.snapshot().memoryUsed);
    EXPECT_EQ(e.snapshot().memoryPressure, MemoryPressure::unknown);

    // A failure 13 s after the last fresh reading clears the figures at once; a total of 0 is a failure.
    e.sources->memory = SystemInfo::MemoryUsage{1, 1, 8192, 0, 0, 0};
    e.clock.advance(1);
    ASSERT_EQ(e.snapshot().memoryUsed, 1u);
    e.monitor->setMenuBarActive(false);
    e.clock.advance(13);
    e.sources->memory->total = 0;
    e.monitor->setMenuBarActive(true);
    EXPECT_FALSE(e.snapshot().memoryUsed);
}

TEST(SystemMonitor, AKindOutOfThePlanIsEmptyAndKeepsItsLastValueForLater) {
    Engine e;
    e.sources->powerReading->chargePercent = 77;
    e.set(DefaultsKey::menuBarPower);
    e.set(DefaultsKey::menuBarCPU);
    e.monitor->setInterval(1);
    e.monitor->setMenuBarActive(true);
    ASSERT_EQ(e.snapshot().power->chargePercent, 77);
    EXPECT_EQ(e.snapshot().batteryHistory, QList<double>()) << "background";

    e.set(DefaultsKey::menuBarPower, false);
    e.monitor->planDidChange();
    EXPECT_FALSE(e.snapshot().power);

    // Planned again on a tick where power is not due: the last reading is shown, not read again.
    e.sources->powerReading->chargePercent = 12;
    e.clock.advance(1);
    e.set(DefaultsKey::menuBarPower);
    e.monitor->planDidChange();
    EXPECT_EQ(e.reads("power"), 1);
    EXPECT_EQ(e.snapshot().power->chargePercent, 77);
}

TEST(SystemMonitor, TheTimerStopsWithTheLastConsumerAndTheSnapshotStays) {
    Engine e;
    e.set(DefaultsKey::menuBarCPU);
    e.monitor->setMenuBarActive(true);
    e.monitor->setAlertsActive(true);
    e.clock.advance(2);
    const SystemSnapshot last = e.snapshot();
    ASSERT_TRUE(last.cpuUsage);

    e.monitor->setMenuBarActive(false);
    EXPECT_TRUE(e.monitor->isTimerRunning()) << "the alerts still need it";
    e.monitor->setAlertsActive(false);
    EXPECT_FALSE(e.monitor->isTimerRunning());
    const int reads = e.reads("cpu");
    e.clock.advance(60);
    EXPECT_EQ(e.reads("cpu"), reads);
    EXPECT_EQ(e.snapshot(), last);
    EXPECT_EQ(e.clock.pendingTimers(), 0u);

    // A consumer with nothing to sample: no timer, no read.
    e.set(DefaultsKey::menuBarCPU, false);
    e.install(AppFeature::monitorPower, false);
    e.monitor->setNotchAccessoryMonitoring(true);
    EXPECT_TRUE(e.monitor->shouldRun());
    EXPECT_FALSE(e.monitor->isTimerRunning());
    EXPECT_EQ(e.reads("peripheralBattery"), 0);
}

TEST(SystemMonitor, EntryPointEdges) {
    Engine e;
    e.monitor->setInterval(0);
    EXPECT_EQ(e.monitor->intervalSeconds(), 1);
    e.monitor->setInterval(-4);
    EXPECT_EQ(e.monitor->intervalSeconds(), 1);

    e.monitor->panelDidDisappear();
    e.monitor->panelDidAppear();
    e.monitor->panelDidDisappear();
    e.monitor->panelDidDisappear();
    EXPECT_FALSE(e.monitor->shouldRun());

    // Made active twice, the second call only re-syncs, and refreshes when the plan changed.
    e.set(DefaultsKey::menuBarCPU);
    e.monitor->setMenuBarActive(true);
    const int reads = e.reads("cpu");
    e.monitor->setMenuBarActive(true);
    EXPECT_EQ(e.reads("cpu"), reads);
    e.set(DefaultsKey::menuBarMemory);
    e.monitor->setMenuBarActive(true);
    EXPECT_EQ(e.reads("cpu"), reads + 1);

    // The island hidden while the panel still shows something keeps the timer.
    e.monitor->setMenuBarActive(false);
    e.monitor->setNotchVisible(true);
    e.monitor->setMenuPanelNeeds(needs({&SystemMonitorPanelNeeds::disk}));
    e.monitor->setNotchVisible(false);
    EXPECT_TRUE(e.monitor->isTimerRunning());

    // After the shutdown nothing is read any more.
    e.monitor->shutDown();
    EXPECT_FALSE(e.monitor->isTimerRunning());
    const int disk = e.reads("disk");
    e.monitor->refresh(false);
    e.clock.advance(10);
    EXPECT_EQ(e.reads("disk"), disk);
}

TEST(SystemMonitor, TemperaturesAndFansComeFromTheSensorKeysFoundOnce) {
    Engine e([](FakeMonitorSources& s) {
        s.battery = true;
        s.fans = 2;
        SimSMCBackend& smc = *s.smcBackend;
        smc.setKey(QStringLiteral("Tp00"), QStringLiteral("flt "), flt(52));
        smc.setKey(QStringLiteral("Tp01"), QStringLiteral("flt "), flt(48));
        smc.setKey(QStringLiteral("Tg00"), QStringLiteral("flt "), flt(61));
        smc.setKey(QStringLiteral("TB0T"), QStringLiteral("flt "), flt(31));
        smc.setKey(QStringLiteral("TB1T"), QStringLiteral("flt "), flt(0.5));
        smc.setKey(QStringLiteral("TB2T"), QStringLiteral("flt "), flt(130));
        smc.setKey(QStringLiteral("F0Ac"), QStringLiteral("flt "), flt(1200));
        smc.setKey(QStringLiteral("F1Ac"), QStringLiteral("flt "), flt(1350));
    });
    e.install(AppFeature::fanControl);
    e.monitor->setInterval(1);
    e.monitor->setMenuPanelNeeds(
        needs({&SystemMonitorPanelNeeds::cpuTemperature, &SystemMonitorPanelNeeds::gpuTemperature,
               &SystemMonitorPanelNeeds::batteryTemperature, &SystemMonitorPanelNeeds::fanSpeed}));
    const SystemSnapshot& s = e.snapshot();
    EXPECT_EQ(s.cpuTemperature, 52);
    EXPECT_EQ(s.cpuTemperatureReadAt, e.clock.uptime());
    EXPECT_EQ(s.gpuTemperature, 61);
    EXPECT_EQ(s.batteryTemperature, 31) << "0.5 and 130 °C are no readings";
    EXPECT_EQ(s.fanSpeeds, QList<double>({1200, 1350}));

    // A fan that goes away: its speed list fails; the last speeds last three passes.
    e.sources->smcBackend->removeKey(QStringLiteral("F1Ac"));
    e.sources->smcBackend->setKey(QStringLiteral("F2Ac"), QStringLiteral("flt "), flt(900));
    for (int i = 0; i < 3; ++i) {
        e.clock.advance(1);
        EXPECT_EQ(e.snapshot().fanSpeeds.size(), 2) << i;
    }
    e.clock.advance(1);
    EXPECT_TRUE(e.snapshot().fanSpeeds.isEmpty());
    EXPECT_EQ(e.reads("smc"), 1) << "the sensors are opened once";
}

TEST(SystemMonitor, WithoutSensorsTemperaturesAndFansAreEmpty) {
    Engine e([](FakeMonitorSources& s) {
        s.smc.reset();
        s.fans = 1;
    });
    e.install(AppFeature::fanControl);
    e.monitor->panelDidAppear();
    e.clock.advance(10);
    EXPECT_FALSE(e.snapshot().cpuTemperature);
    EXPECT_FALSE(e.snapshot().gpuTemperature);
    EXPECT_TRUE(e.snapshot().fanSpeeds.isEmpty());
    EXPECT_TRUE(e.snapshot().power) << "the power reading does not need the sensors";
    EXPECT_EQ(e.reads("smc"), 1) << "a failed opening is not tried again";
}

TEST(SystemMonitor, APassOnTheRealQueuePublishesOnTheMainThread) {
    platform::SimClock clock;
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(DefaultsKey::menuBarMemory, true);
    SystemMonitor monitor({clock, defaults, std::make_unique<FakeMonitorSources>(),
                           std::make_unique<platform::SerialQueue>(QStringLiteral("com.quorvelle.test.monitor")),
                           nullptr});
    int published = 0;
    QObject::connect(&monitor, &SystemMonitor::snapshotChanged, &monitor, [&] { ++published; });
    monitor.setMenuBarActive(true);
    EXPECT_EQ(published, 0) << "the pass runs on the queue";
    ASSERT_TRUE(QTest::qWaitFor([&] { return published == 1; }, 5000));
    EXPECT_EQ(monitor.snapshot().memoryTotal, 8192u);
}
