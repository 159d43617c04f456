#include "FakeMonitorSources.h"
#include "core/features/AppFeature.h"
#include "core/features/FeatureServices.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "monitor/MenuPanelMonitorNeeds.h"
#include "monitor/MonitorDump.h"
#include "monitor/SystemMonitor.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace {

QString flags(const SystemMonitorPanelNeeds& needs) {
    static const char* const names[] = {"system", "network", "disk", "power", "cpu", "gpu", "memory", "battery",
                                        "peripheralBattery", "cpuTemperature", "gpuTemperature",
                                        "batteryTemperature", "fanSpeed", "connectedDevices"};
    QStringList set;
    for (std::size_t i = 0; i < SystemMonitorPanelNeeds::flags.size(); ++i)
        if (needs.*SystemMonitorPanelNeeds::flags[i])
            set << QLatin1String(names[i]);
    return set.join(' ');
}

} // namespace

TEST(SystemMonitorPanelNeeds, NoneAnyAndMerging) {
    EXPECT_FALSE(SystemMonitorPanelNeeds::none().any());
    SystemMonitorPanelNeeds disk;
    disk.disk = true;
    EXPECT_TRUE(disk.any());
    EXPECT_EQ(SystemMonitorPanelNeeds::none().merging(disk), disk);
    SystemMonitorPanelNeeds fans;
    fans.fanSpeed = true;
    EXPECT_EQ(flags(disk.merging(fans)), "disk fanSpeed");
    EXPECT_EQ(flags(SystemMonitorPanelNeeds::all()).count(' '), 13);
}

TEST(MenuPanelMonitorNeeds, WhatEachPageNeeds) {
    using M = MetricDetailKind;
    using S = PanelSectionID;
    const struct {
        MenuPanelPage page;
        bool battery;
        const char* expected;
    } cases[] = {
        {{S::system, std::nullopt}, false, "system"},
        {{S::network, std::nullopt}, false, "network"},
        {{S::disk, std::nullopt}, false, "disk"},
        {{S::power, std::nullopt}, false, "power"},
        {{S::keepAwake, std::nullopt}, false, ""},
        {{S::fanControl, std::nullopt}, false, ""},
        {{S::system, M::cpu}, false, "cpu cpuTemperature"},
        {{S::system, M::gpu}, false, "gpu gpuTemperature"},
        {{S::system, M::memory}, false, "memory"},
        {{S::network, M::network}, false, "network"},
        {{S::disk, M::disk}, false, "disk"},
        {{S::power, M::battery}, true, "power battery peripheralBattery batteryTemperature"},
        {{S::power, M::battery}, false, "peripheralBattery"},
        {{S::power, M::power}, false, "power"},
        {{S::fanControl, M::fan}, false, "fanSpeed"},
        {{S::system, M::connectedDevices}, false, "connectedDevices"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flags(MenuPanelMonitorNeeds::forPage(c.page, c.battery)), QLatin1String(c.expected))
            << rawValue(c.page.section).toStdString() << " "
            << (c.page.metric ? rawValue(*c.page.metric).toStdString() : "");
}

namespace {

struct DumpFixture {
    platform::SimClock clock;
    platform::SimUserDefaults defaults;
    std::unique_ptr<SystemMonitor> monitor;
    QString out, err;
    QTextStream outStream{&out}, errStream{&err};

    DumpFixture() {
        defaults.registerDefaults(Defaults::registeredDefaults());
        monitor = std::make_unique<SystemMonitor>(SystemMonitor::Services{
            clock, defaults, std::make_unique<FakeMonitorSources>(),
            std::make_unique<platform::SerialQueue>(QStringLiteral("test"), platform::SerialQueue::Mode::Inline), nullptr});
    }

    int run(const MonitorDump::Options& options) {
        // The manual clock moves one second at every turn of the event loop.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] { clock.advance(1); });
        ticker.start(0);
        return MonitorDump::run(*monitor, options, outStream, errStream);
    }

    QList<QJsonObject> lines() const {
        QList<QJsonObject> objects;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            objects << QJsonDocument::fromJson(line.toUtf8()).object();
        return objects;
    }
};

} // namespace

TEST(MonitorDump, ArgumentsAndTheirMistakes) {
    const auto options = [](const QStringList& args) {
        return std::get<MonitorDump::Options>(MonitorDump::parse(args));
    };
    const MonitorDump::Options plain = options({"quorvelle", "--monitor-dump"});
    EXPECT_EQ(plain.count, 5);
    EXPECT_EQ(plain.intervalSeconds, 2);
    EXPECT_FALSE(plain.background);
    const MonitorDump::Options all = options({"--monitor-dump", "--count", "12", "--interval", "5", "--background"});
    EXPECT_EQ(all.count, 12);
    EXPECT_EQ(all.intervalSeconds, 5);
    EXPECT_TRUE(all.background);
    for (const QStringList& wrong : {QStringList{"--count"}, QStringList{"--count", "0"}, QStringList{"--count", "x"},
                                     QStringList{"--interval", "3"}, QStringList{"--interval"}})
        EXPECT_TRUE(std::holds_alternative<QString>(MonitorDump::parse(wrong))) << wrong.join(' ').toStdString();
}

TEST(MonitorDump, PrintsOneJsonObjectPerSnapshotWithEveryNeedDeclared) {
    DumpFixture f;
    EXPECT_EQ(f.run({3, 1, false}), 0);
    const QList<QJsonObject> lines = f.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_FALSE(lines[0].contains("cpuUsage")) << "the first read has nothing to measure against";
    EXPECT_DOUBLE_EQ(lines[2]["cpuUsage"].toDouble(), 0.3);
    EXPECT_EQ(lines[2]["memoryTotal"].toDouble(), 8192);
    EXPECT_EQ(lines[2]["memoryPressure"].toString(), "normal");
    EXPECT_EQ(lines[2]["netTotalDown"].toDouble(), 10);
    EXPECT_TRUE(lines[2]["power"].isObject());
    EXPECT_TRUE(lines[2]["cpuHistory"].isArray()) << "every need declared is the foreground";
    EXPECT_FALSE(lines[2].contains("gpuTemperature")) << "absent readings are left out";
    EXPECT_TRUE(f.err.isEmpty());
}

TEST(MonitorDump, InTheBackgroundItSamplesWhatTheSettingsAsk) {
    DumpFixture nothing;
    EXPECT_EQ(nothing.run({2, 2, true}), 1);
    EXPECT_TRUE(nothing.out.isEmpty());
    EXPECT_TRUE(nothing.err.contains("nothing to sample"));

    DumpFixture f;
    f.defaults.setValue(DefaultsKey::menuBarMemory, true);
    EXPECT_EQ(f.run({2, 2, true}), 0);
    const QList<QJsonObject> lines = f.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1]["memoryUsed"].toDouble(), 4096);
    EXPECT_FALSE(lines[1].contains("cpuUsage"));
    EXPECT_FALSE(lines[1].contains("memoryHistory")) << "background";
}
