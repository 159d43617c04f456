#include "monitor/CPUTicks.h"
#include "monitor/MemoryPressure.h"
#include "monitor/MetricHistory.h"
#include "monitor/MonitorSamplingPolicy.h"

#include <gtest/gtest.h>

using K = MonitorSamplingKind;
namespace Policy = MonitorSamplingPolicy;

TEST(MonitorSamplingPolicy, StridesAtEachIntervalInForegroundAndBackground) {
    const struct {
        QList<K> kinds;
        int foreground[3];
        int background[3];
    } table[] = {
        {{K::cpu, K::memory, K::network}, {1, 1, 1}, {1, 1, 1}},
        {{K::disk, K::gpuUsage}, {1, 1, 1}, {10, 5, 2}},
        {{K::connectedDevices}, {2, 1, 1}, {10, 5, 2}},
        {{K::power, K::temperature}, {1, 1, 1}, {15, 8, 3}},
        {{K::peripheralBattery}, {15, 8, 3}, {60, 30, 12}},
        {{K::fanSpeed}, {1, 1, 1}, {5, 3, 1}},
    };
    const int intervals[3] = {1, 2, 5};
    for (const auto& row : table)
        for (const K kind : row.kinds)
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Policy::sampleStride(kind, intervals[i], true), row.foreground[i])
                    << rawValue(kind).toStdString();
                EXPECT_EQ(Policy::sampleStride(kind, intervals[i], false), row.background[i])
                    << rawValue(kind).toStdString();
            }
    // An interval below 1 s counts as 1 s.
    EXPECT_EQ(Policy::sampleStride(K::power, 0, false), 15);
    EXPECT_EQ(Policy::sampleStride(K::power, -3, false), 15);
}

TEST(MonitorSamplingPolicy, DueTicksWakeTicksAndAlignedTicks) {
    EXPECT_TRUE(Policy::shouldSample(K::peripheralBattery, 0, 1, false)) << "tick 0 makes every kind due";
    EXPECT_FALSE(Policy::shouldSample(K::power, 7, 2, false));
    EXPECT_TRUE(Policy::shouldSample(K::power, 16, 2, false));

    EXPECT_EQ(Policy::wakeTicks({}, 2, false), 1);
    EXPECT_EQ(Policy::wakeTicks({K::power}, 2, false), 8);
    EXPECT_EQ(Policy::wakeTicks({K::disk, K::power}, 5, false), 1); // 2 and 3
    EXPECT_EQ(Policy::wakeTicks({K::disk, K::power}, 1, false), 5); // 10 and 15
    EXPECT_EQ(Policy::wakeTicks({K::peripheralBattery, K::disk}, 2, false), 5);
    EXPECT_EQ(Policy::wakeTicks({K::power, K::cpu}, 2, false), 1);

    EXPECT_EQ(Policy::alignedTick(7, 5), 10);
    EXPECT_EQ(Policy::alignedTick(10, 5), 10);
    EXPECT_EQ(Policy::alignedTick(7, 1), 7);
    EXPECT_EQ(Policy::alignedTick(7, 0), 7);
}

TEST(MonitorSamplingPolicy, KindsAndRawValues) {
    for (const K kind : allMonitorSamplingKinds)
        EXPECT_EQ(monitorSamplingKindFromRaw(rawValue(kind)), kind);
    EXPECT_FALSE(monitorSamplingKindFromRaw(QStringLiteral("Temperature")));
    EXPECT_FALSE(monitorSamplingKindFromRaw(QString()));

    SamplingPlan plan;
    EXPECT_TRUE(plan.isEmpty());
    plan.needBatteryTemperature = plan.needGPUTemperature = plan.needCPU = plan.needConnectedDevices = true;
    EXPECT_EQ(plan.kinds(), QList<K>({K::cpu, K::temperature, K::connectedDevices})) << "one temperature kind";
}

TEST(MetricHistory, KeepsTheNewestValuesUpToItsCapacity) {
    for (const int capacity : {0, -5}) {
        MetricHistory history(capacity);
        EXPECT_EQ(history.capacity(), 1);
        for (const double v : {1.0, 2.0, 3.0})
            history.push(v);
        EXPECT_EQ(history.values(), QList<double>({3}));
    }
    MetricHistory history(120);
    for (int i = 1; i <= 121; ++i)
        history.push(i);
    ASSERT_EQ(history.values().size(), 120);
    EXPECT_EQ(history.values().first(), 2);
    EXPECT_EQ(history.values().last(), 121);
    EXPECT_TRUE(history.publishedValues(false).isEmpty());
    EXPECT_EQ(history.publishedValues(true), history.values());
    EXPECT_EQ(history.values().size(), 120) << "publishing leaves the history alone";
}

TEST(MemoryPressure, FromTheKernelsStallFigures) {
    const auto psi = [](const char* some, const char* full) {
        return QByteArray("some avg10=") + some + " avg60=0.00 avg300=0.00 total=1234\nfull avg10=" + full
            + " avg60=0.00 avg300=0.00 total=99\n";
    };
    const struct {
        QByteArray text;
        std::optional<MemoryPressure> expected;
    } cases[] = {
        {psi("0.00", "0.00"), MemoryPressure::normal},
        {psi("9.99", "9.99"), MemoryPressure::normal},
        {psi("10.00", "0.00"), MemoryPressure::warning},
        {psi("55.10", "9.99"), MemoryPressure::warning},
        {psi("12.00", "10.00"), MemoryPressure::critical},
        {psi("0.00", "73.5"), MemoryPressure::critical},
        {"some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n", std::nullopt}, // no full line
        {psi("n/a", "0.00"), std::nullopt},
        {psi("-1", "0.00"), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoryPressureFromPSI(c.text), c.expected) << c.text.constData();
}

TEST(CPUTicks, TheProcStatLineSplitAsTopSplitsIt) {
    // user nice system idle iowait irq softirq steal guest guest_nice
    const auto ticks = CPUTicksSupport::fromProcStat(
        "cpu  100 20 30 1000 50 4 6 8 40 2\ncpu0 50 10 15 500 25 2 3 4 20 1\nintr 1 2 3\nbtime 1700000000\n");
    ASSERT_TRUE(ticks);
    EXPECT_EQ(ticks->busy, 100u + 20 + 30 + 4 + 6 + 8) << "guest time is inside user and nice";
    EXPECT_EQ(ticks->total, ticks->busy + 1000 + 50);

    EXPECT_EQ(CPUTicksSupport::fromProcStat("cpu  1 2 3 4 5 6 7\n"), (CPUTicks{1 + 2 + 3 + 6 + 7, 28}))
        << "a kernel without steal";
    EXPECT_EQ(CPUTicksSupport::fromProcStat("intr 1\ncpu  18446744073709551615 0 0 0 0 0 0 0\n"),
              (CPUTicks{UINT64_MAX, UINT64_MAX}));
    for (const QByteArray& broken : {QByteArray("cpu0 1 2 3 4 5 6 7 8\n"), QByteArray("cpu  1 2 3\n"),
                                    QByteArray("cpu  1 2 x 4 5 6 7 8\n"), QByteArray(""),
                                    QByteArray("cpu  18446744073709551615 1 0 0 0 0 0 0\n")})
        EXPECT_FALSE(CPUTicksSupport::fromProcStat(broken)) << broken.constData();
}

TEST(CPUTicks, UsageBetweenTwoReadings) {
    const CPUTicks before{1000, 5000};
    const struct {
        const char* what;
        std::optional<CPUTicks> previous;
        double gap;
        CPUTicks current;
        std::optional<double> usage;
        bool stale;
    } cases[] = {
        {"a quarter busy", before, 1, {1250, 6000}, 0.25, false},
        {"all busy", before, 1, {2000, 6000}, 1.0, false},
        {"the first reading", std::nullopt, 1, {1250, 6000}, std::nullopt, false},
        {"the counters stood still", before, 1, {1000, 5000}, std::nullopt, false},
        {"the total went back", before, 1, {1100, 4000}, std::nullopt, false},
        {"too long ago", before, 12.6, {1250, 6000}, std::nullopt, true},
        {"just in time", before, 12.5, {1250, 6000}, 0.25, false},
        {"busy went back while the total grew (a wrapped counter)", before, 1, {900, 6000}, std::nullopt, false},
        {"idle went back while the total grew (a core taken offline)", before, 1, {4500, 6000}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto result = CPUTicksSupport::usage(c.previous, 100, c.current, 100 + c.gap);
        EXPECT_EQ(result.usage, c.usage) << c.what;
        EXPECT_EQ(result.stale, c.stale) << c.what;
    }
}
