#include "monitor/MonitorAlertService.h"

#include "core/features/AppFeature.h"
#include "core/settings/Defaults.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

TEST(SustainedAlertGate, FiresAfterTwelveSecondsOfFreshReadings) {
    struct Reading {
        std::optional<double> value;
        std::optional<double> at;
        bool fires;
    };
    struct Case {
        const char* name;
        std::vector<Reading> readings;
    };
    const Case cases[] = {
        {"at the limit counts", {{0.9, 0, false}, {0.9, 5, false}, {0.9, 12, true}, {0.95, 13, true}}},
        {"11.9 s is not enough", {{1, 0, false}, {1, 11.9, false}}},
        {"the same reading never counts twice", {{1, 0, false}, {1, 0, false}, {1, 5, false}, {1, 5, false}}},
        {"a repeated snapshot after 12 s", {{1, 0, false}, {1, 12, true}, {1, 12, false}}},
        {"a dip restarts the run", {{1, 0, false}, {0.5, 6, false}, {1, 13, false}, {1, 24, false}, {1, 25, true}}},
        {"a missing reading resets", {{1, 0, false}, {std::nullopt, 6, false}, {1, 13, false}}},
        {"a missing time stamp resets", {{1, 0, false}, {1, std::nullopt, false}, {1, 13, false}}},
        {"not a number is below", {{1, 0, false}, {std::nan(""), 6, false}, {1, 13, false}}},
    };
    for (const Case& c : cases) {
        SustainedAlertGate gate;
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const Reading& r = c.readings[i];
            EXPECT_EQ(gate.shouldAlert(r.value, 0.9, r.at), r.fires) << c.name << ", reading " << i;
        }
    }
}

namespace {

struct Alerts {
    platform::SimUserDefaults defaults;
    double now = 100;
    bool battery = true;
    QList<std::pair<QString, QString>> posted;
    int permissionRequests = 0;
    std::unique_ptr<MonitorAlertService> service;

    Alerts() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        MonitorAlertService::Services s;
        s.defaults = &defaults;
        s.uptime = [this] { return now; };
        s.post = [this](const QString& title, const QString& body) { posted.append({title, body}); };
        s.requestPermission = [this] { ++permissionRequests; };
        s.hasInternalBattery = [this] { return battery; };
        s.language = [] { return AppLanguage::enUS; };
        service = std::make_unique<MonitorAlertService>(std::move(s));
    }
    void set(const QString& key, const QVariant& value = true) { defaults.setValue(key, value); }
    QStringList titles() const {
        QStringList out;
        for (const auto& p : posted)
            out << p.first;
        return out;
    }
};

SystemSnapshot cpuAt(double usage, double readAt) {
    SystemSnapshot s;
    s.cpuUsage = usage;
    s.cpuUsageReadAt = readAt;
    return s;
}

DiskDeviceReading disk(const char* name, std::uint64_t total, std::uint64_t free) {
    DiskDeviceReading d;
    d.name = QString::fromUtf8(name);
    d.totalBytes = total;
    d.freeBytes = free;
    return d;
}

} // namespace

TEST(MonitorAlertService, CPUAlertTextAndCooldown) {
    Alerts a;
    a.set(DefaultsKey::monitorAlertCPU);
    for (const double t : {0.0, 5.0, 12.0})
        a.service->evaluate(cpuAt(0.9, t));
    ASSERT_EQ(a.posted.size(), 1);
    EXPECT_EQ(a.posted[0], (std::pair<QString, QString>{"High CPU", "CPU stayed above 90% for a few seconds."}));

    // 14 minutes later the CPU alert is still cooling down; a disk alert meanwhile goes out.
    a.now += 14 * 60;
    a.service->evaluate(cpuAt(0.95, 13));
    EXPECT_EQ(a.posted.size(), 1);
    a.set(DefaultsKey::monitorAlertDisk);
    SystemSnapshot withDisk = cpuAt(0.95, 14);
    withDisk.disk = DiskReading{{disk("Data", 10000000000ull, 900000000ull)}};
    a.service->evaluate(withDisk);
    EXPECT_EQ(a.titles(), (QStringList{"High CPU", "Low disk space"}));
    EXPECT_EQ(a.posted.last().second, "Data has less than 10% free.");
    // The dropped alert did not move the cooldown: 15 minutes after the first, it goes out again.
    a.now += 60;
    a.service->evaluate(cpuAt(0.95, 15));
    EXPECT_EQ(a.titles(), (QStringList{"High CPU", "Low disk space", "High CPU"}));
}

TEST(MonitorAlertService, CooldownRunsOnTheMonotonicClock) {
    // Only the monotonic uptime is consulted: a wall clock set back has nothing to stall.
    Alerts a;
    a.set(DefaultsKey::monitorAlertMemory);
    a.set(DefaultsKey::monitorAlertCooldownMinutes, 2);
    SystemSnapshot critical;
    critical.memoryPressure = MemoryPressure::critical;
    a.service->evaluate(critical);
    a.now += 119.9;
    a.service->evaluate(critical);
    a.now += 0.1;
    a.service->evaluate(critical);
    EXPECT_EQ(a.titles(), (QStringList{"Critical memory", "Critical memory"}));
    // A stored cooldown of 10 minutes is not allowed and counts as 15.
    a.set(DefaultsKey::monitorAlertCooldownMinutes, 10);
    a.now += 14 * 60;
    a.service->evaluate(critical);
    EXPECT_EQ(a.posted.size(), 2);
    a.now += 60;
    a.service->evaluate(critical);
    EXPECT_EQ(a.posted.size(), 3);
}

TEST(MonitorAlertService, DiskAndBatteryLimits) {
    struct Case {
        const char* name;
        QList<DiskDeviceReading> disks;
        bool alerts;
    };
    const Case diskCases[] = {
        {"9,999,999,999 bytes are too small to watch", {disk("Boot", 9999999999ull, 99999999ull)}, false},
        {"9 % free of 10 GB", {disk("Data", 10000000000ull, 900000000ull)}, true},
        {"10 % free is enough", {disk("Data", 10000000000ull, 1000000000ull)}, false},
        {"the first low disk only", {disk("A", 20000000000ull, 100), disk("B", 20000000000ull, 100)}, true},
    };
    for (const Case& c : diskCases) {
        Alerts a;
        a.set(DefaultsKey::monitorAlertDisk);
        SystemSnapshot s;
        s.disk = DiskReading{c.disks};
        a.service->evaluate(s);
        EXPECT_EQ(a.posted.size(), c.alerts ? 1 : 0) << c.name;
    }

    struct Battery {
        int percent;
        bool charging;
        bool external;
        bool alerts;
    };
    for (const Battery b : {Battery{15, false, true, true}, Battery{16, false, false, false}, Battery{5, true, true, false}}) {
        Alerts a;
        a.set(DefaultsKey::monitorAlertBattery);
        SystemSnapshot s;
        PowerReading power;
        power.hasBattery = true;
        power.chargePercent = b.percent;
        power.isCharging = b.charging;
        power.externalConnected = b.external;
        s.power = power;
        a.service->evaluate(s);
        EXPECT_EQ(a.posted.size(), b.alerts ? 1 : 0) << b.percent << "%";
        if (b.alerts) {
            EXPECT_EQ(a.posted[0].second, "Battery is at 15%.");
        }
    }
}

TEST(MonitorAlertService, LimitsOutsideTheirRangeUseTheDefault) {
    Alerts a;
    a.set(DefaultsKey::monitorAlertCPU);
    a.set(DefaultsKey::monitorAlertCPUThreshold, 40);
    for (const double t : {0.0, 12.0})
        a.service->evaluate(cpuAt(0.5, t));
    EXPECT_TRUE(a.posted.isEmpty());
    for (const double t : {20.0, 32.0})
        a.service->evaluate(cpuAt(0.9, t));
    ASSERT_EQ(a.posted.size(), 1);
    EXPECT_EQ(a.posted[0].second, "CPU stayed above 90% for a few seconds.");
}

TEST(MonitorAlertService, TemperatureTextFollowsTheUnit) {
    Alerts a;
    a.set(DefaultsKey::monitorAlertCPUTemperature);
    a.set(DefaultsKey::temperatureUnit, "fahrenheit");
    for (const double t : {0.0, 12.0}) {
        SystemSnapshot s;
        s.cpuTemperature = 95;
        s.cpuTemperatureReadAt = t;
        a.service->evaluate(s);
    }
    ASSERT_EQ(a.posted.size(), 1);
    EXPECT_EQ(a.posted[0], (std::pair<QString, QString>{"Hot CPU", "CPU reached 203 °F."}));
}

TEST(MonitorAlertService, SyncFollowsTheSettingsAndTheBattery) {
    Alerts a;
    a.service->syncWithPreferences();
    EXPECT_EQ(a.permissionRequests, 0);
    // Battery alerts on a machine without a battery leave the alerts inactive.
    a.battery = false;
    a.set(DefaultsKey::monitorAlertBattery);
    a.set(DefaultsKey::monitorAlertBatteryTemperature);
    EXPECT_FALSE(MonitorAlertService::anyEnabled(a.defaults, false));
    a.service->syncWithPreferences();
    EXPECT_EQ(a.permissionRequests, 0);
    // An alert whose feature is removed counts as off.
    a.set(DefaultsKey::monitorAlertCPU);
    a.set(availabilityKey(AppFeature::monitorCPU), false);
    EXPECT_FALSE(MonitorAlertService::anyEnabled(a.defaults, false));
    a.set(availabilityKey(AppFeature::monitorCPU), true);
    EXPECT_TRUE(MonitorAlertService::anyEnabled(a.defaults, false));
    a.service->syncWithPreferences();
    EXPECT_EQ(a.permissionRequests, 1);
}
