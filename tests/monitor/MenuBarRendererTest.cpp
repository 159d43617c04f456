#include "RegisteredDefaults.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MenuBarRenderer.h"

#include <gtest/gtest.h>
#include <limits>

using M = MenuBarMetric;
using K = MenuBarSegment::Kind;

namespace {

// One line per block: "metric CPU|12%|100%", "bar RAM|0.5|warning", "net 1.0K|2.0K", "disk …",
// "battery 40|charging"; glue shows as "+".
QString describe(const QList<MenuBarSegment>& segments) {
    QStringList out;
    for (const MenuBarSegment& s : segments) {
        const QString pressure = s.pressure ? rawValue(*s.pressure) : QStringLiteral("-");
        switch (s.kind) {
        case K::text: out << "+"; break;
        case K::metricBlock: out << QString("metric %1|%2|%3|%4").arg(s.text, s.value, s.minimumValue, pressure); break;
        case K::usageBarBlock:
            out << QString("bar %1|%2|%3").arg(s.text, s.fraction ? QString::number(*s.fraction) : "missing", pressure);
            break;
        case K::networkBlock: out << QString("net %1|%2").arg(s.first, s.second); break;
        case K::diskActivityBlock: out << QString("disk %1|%2").arg(s.first, s.second); break;
        case K::batteryBlock: out << QString("battery %1|%2").arg(s.percent).arg(s.isCharging ? "charging" : "-"); break;
        default: out << "?"; break;
        }
    }
    return out.join(" ; ");
}

SystemSnapshot fullSnapshot() {
    SystemSnapshot s;
    s.cpuUsage = 0.123;
    s.gpuUsage = 0.5;
    s.cpuTemperature = 45.4;
    s.gpuTemperature = 50;
    s.batteryTemperature = 31;
    s.memoryUsed = 4ull << 30;
    s.memoryAppUsed = 2ull << 30;
    s.memoryTotal = 8ull << 30;
    s.memoryPressure = MemoryPressure::warning;
    s.netDownBytesPerSec = 1536;
    s.netUpBytesPerSec = 10240;
    PowerReading power;
    power.chargePercent = 40;
    power.isCharging = true;
    power.hasBattery = true;
    power.systemWatts = 12.6;
    s.power = power;
    return s;
}

} // namespace

TEST(MenuBarRenderer, BlocksPerMetricInBothAppearances) {
    const SystemSnapshot snapshot = fullSnapshot();
    const struct {
        QList<MenuBarMetric> metrics;
        const char* values;
        const char* bars;
    } cases[] = {
        {{M::cpu}, "metric CPU|12%|100%|-", "bar CPU|0.123|-"},
        {{M::gpu}, "metric GPU|50%|100%|-", "bar GPU|0.5|-"},
        {{M::memory}, "metric RAM|50%|100%|-", "bar RAM|0.5|-"},
        {{M::network}, "net 1.5K|10K", "net 1.5K|10K"},
        {{M::power}, "metric PWR|13W|99W|-", "metric PWR|13W|99W|-"},
        {{M::battery}, "battery 40|charging", "battery 40|charging"},
        {{M::connectedDevices}, "metric USB|0|99|-", "metric USB|0|99|-"},
        // Combining, at the place of the first of the pair; bars never combine.
        {{M::cpuTemperature, M::memory, M::cpu}, "metric CPU|12% 45°|100% 999°|- ; + ; metric RAM|50%|100%|-",
         "metric CPU°C|45°|999°|- ; + ; bar RAM|0.5|- ; + ; bar CPU|0.123|-"},
        {{M::gpuTemperature}, "metric GPU°C|50°|999°|-", "metric GPU°C|50°|999°|-"},
        {{M::battery, M::batteryTemperature}, "metric BAT|40% 31°|100% 999°|-",
         "battery 40|charging ; + ; metric BAT°C|31°|999°|-"},
        {{M::batteryTemperature}, "metric BAT°C|31°|999°|-", "metric BAT°C|31°|999°|-"},
    };
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    defaults.setValue(DefaultsKey::menuBarMetricSpacing, "standard");
    for (const auto& row : cases) {
        defaults.setValue(DefaultsKey::menuBarMetricAppearance, "values");
        EXPECT_EQ(describe(MenuBarRenderer::segments(snapshot, row.metrics, defaults)), QString::fromUtf8(row.values));
        defaults.setValue(DefaultsKey::menuBarMetricAppearance, "bars");
        EXPECT_EQ(describe(MenuBarRenderer::segments(snapshot, row.metrics, defaults)), QString::fromUtf8(row.bars));
    }
    defaults.setValue(DefaultsKey::menuBarMetricAppearance, "values");
    defaults.setValue(DefaultsKey::menuBarCombineTemperatures, false);
    EXPECT_EQ(describe(MenuBarRenderer::segments(snapshot, {M::cpu, M::cpuTemperature}, defaults)),
              QString::fromUtf8("metric CPU|12%|100%|- ; + ; metric CPU°C|45°|999°|-"));
}

TEST(MenuBarRenderer, AbsentAndBadReadingsShowNothing) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<MenuBarMetric> all(MenuBarMetricSupport::allCases.begin(), MenuBarMetricSupport::allCases.end());
    // Memory always shows; connected devices show 0; everything else needs its reading.
    EXPECT_EQ(describe(MenuBarRenderer::segments(SystemSnapshot{}, all, defaults)),
              "metric RAM|--%|100%|- ; + ; metric USB|0|99|-");

    SystemSnapshot bad;
    for (const double reading : {nan, std::numeric_limits<double>::infinity()}) {
        bad.cpuUsage = reading;
        bad.gpuUsage = reading;
        for (const char* appearance : {"values", "bars"}) {
            defaults.setValue(DefaultsKey::menuBarMetricAppearance, appearance);
            EXPECT_TRUE(MenuBarRenderer::segments(bad, {M::cpu, M::gpu, M::cpuTemperature}, defaults).isEmpty())
                << appearance;
        }
    }
    defaults.setValue(DefaultsKey::menuBarMetricAppearance, "values");
    SystemSnapshot out;
    out.cpuUsage = 1.3;
    out.gpuUsage = -0.2;
    EXPECT_EQ(describe(MenuBarRenderer::segments(out, {M::cpu, M::gpu}, defaults)),
              "metric CPU|100%|100%|- ; + ; metric GPU|0%|100%|-");
    EXPECT_TRUE(MenuBarRenderer::segments(SystemSnapshot{}, {}, defaults).isEmpty());
}

TEST(MenuBarRenderer, MemoryStylesAndDisk) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    const SystemSnapshot snapshot = fullSnapshot();
    const struct {
        const char* style;
        const char* appearance;
        const char* expected;
    } cases[] = {
        {"dot", "values", "metric RAM|||warning"},
        {"percent", "values", "metric RAM|50%|100%|-"},
        {"both", "values", "metric RAM|50%|100%|warning"},
        {"dot", "bars", "bar RAM|0.5|warning"},
        {"percent", "bars", "bar RAM|0.5|-"},
    };
    for (const auto& row : cases) {
        defaults.setValue(DefaultsKey::menuBarMemoryStyle, row.style);
        defaults.setValue(DefaultsKey::menuBarMetricAppearance, row.appearance);
        EXPECT_EQ(describe(MenuBarRenderer::segments(snapshot, {M::memory}, defaults)), row.expected)
            << row.style << " " << row.appearance;
    }
    defaults.setValue(DefaultsKey::monitorMemoryMetric, "app");
    EXPECT_EQ(describe(MenuBarRenderer::segments(snapshot, {M::memory}, defaults)), "bar RAM|0.25|-");

    SystemSnapshot disks;
    DiskReading reading;
    DiskDeviceReading external;
    external.totalBytes = 100;
    external.usedBytes = 90;
    external.readBytesPerSec = 2048;
    external.ioCounterID = "sdb";
    DiskDeviceReading internal = external;
    internal.isInternal = true;
    internal.usedBytes = 25;
    internal.readBytesPerSec.reset();
    internal.writeBytesPerSec = 1024;
    internal.ioCounterID = "nvme0n1";
    reading.devices = {external, internal};
    disks.disk = reading;
    defaults.setValue(DefaultsKey::menuBarMetricAppearance, "bars");
    EXPECT_EQ(describe(MenuBarRenderer::segments(disks, {M::diskUsage, M::diskActivity}, defaults)),
              "bar DSK|0.25|- ; + ; disk 2.0K|1.0K");
    defaults.setValue("menuBarDiskStyle", "used");
    const QList<MenuBarSegment> usedStyle = MenuBarRenderer::segments(disks, {M::diskUsage}, defaults);
    ASSERT_EQ(usedStyle.size(), 1);
    EXPECT_EQ(usedStyle[0].kind, K::metricBlock) << "only the percentage becomes a bar";
}

TEST(MenuBarRenderer, BatteryTimeAndSymbols) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    SystemSnapshot s;
    PowerReading power;
    power.hasBattery = true;
    s.power = power;
    EXPECT_EQ(describe(MenuBarRenderer::segments(s, {M::batteryTime}, defaults)), "metric BAT|...|99h 59m|-");
    s.power->externalConnected = true;
    EXPECT_TRUE(MenuBarRenderer::segments(s, {M::batteryTime}, defaults).isEmpty());

    const struct {
        int percent;
        bool charging;
        const char* symbol;
    } symbols[] = {{85, false, "battery.100"}, {84, false, "battery.75"}, {60, false, "battery.75"},
                   {35, false, "battery.50"},  {10, false, "battery.25"}, {9, false, "battery.0"},
                   {40, true, "battery.100.bolt"}, {150, false, "battery.100"}};
    for (const auto& row : symbols)
        EXPECT_EQ(MenuBarRenderer::batterySymbol(row.percent, row.charging), row.symbol) << row.percent;
}

TEST(MenuBarRenderer, FansAndGlue) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    SystemSnapshot s;
    s.fanSpeeds = {1200.4, 2000};
    s.cpuUsage = 0.05;
    const QList<MenuBarSegment> line = MenuBarRenderer::segments(s, {M::fanSpeed, M::cpu}, defaults);
    EXPECT_EQ(describe(line), "metric RPM|1200/2000|20000/20000|- ; + ; metric CPU|5%|100%|-");
    EXPECT_EQ(line[1].text, QString(QChar(0x200A))) << "compact spacing glues with a hair space";
    s.fanSpeeds = {-1};
    EXPECT_EQ(describe(MenuBarRenderer::segments(s, {M::fanSpeed, M::cpu}, defaults)), "metric CPU|5%|100%|-");
}
