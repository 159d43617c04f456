#include "FakeSystemTree.h"
#include "monitor/LinuxMonitorSources.h"
#include "monitor/SamplingPass.h"
#include "platform/core/LinuxClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <benchmark/benchmark.h>

// The cost of one sampling pass of the monitor by what the plan asks for, on this machine's /proc,
// in microseconds and in read calls (syscr of /proc/self/io) per pass. The goal is well under a
// millisecond per pass.

namespace {

std::uint64_t readCalls() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toULongLong();
    return 0;
}

// The machine's readers, with the network read as the network sampler does it: the interface
// counters of /proc/net/dev (the rates are derived from them).
class BenchSources final : public MonitorSources {
public:
    explicit BenchSources(const platform::SystemRoot& root) : m_root(root), m_linux(root) {}

    std::optional<CPUTicks> cpuTicks() override { return m_linux.cpuTicks(); }
    std::optional<SystemInfo::MemoryUsage> memoryUsage() override { return m_linux.memoryUsage(); }
    std::optional<MemoryPressure> memoryPressure() override { return m_linux.memoryPressure(); }
    std::optional<double> gpuUtilization() override { return m_linux.gpuUtilization(); }
    std::unique_ptr<SMCClient> openSMC() override { return m_linux.openSMC(); }
    CPUTemperaturePlatform temperaturePlatform() override { return m_linux.temperaturePlatform(); }
    std::optional<PowerReading> power(SMCClient* smc) override { return m_linux.power(smc); }
    std::optional<NetworkReading> network(double) override {
        const auto counters = NetworkSampler::readCounters(m_root);
        if (!counters)
            return std::nullopt;
        return NetworkReading{std::nullopt, std::nullopt, counters->received, counters->sent};
    }
    std::optional<DiskReading> disk(double now, bool refreshMetadata) override {
        return m_linux.disk(now, refreshMetadata);
    }
    std::optional<PeripheralBatterySample> peripheralBatteries(double now) override {
        return m_linux.peripheralBatteries(now);
    }
    std::optional<QList<ConnectedUSBDevice>> connectedDevices() override { return m_linux.connectedDevices(); }
    void setPeripheralBatteriesEnabled(bool enabled) override { m_linux.setPeripheralBatteriesEnabled(enabled); }
    bool hasInternalBattery() override { return m_linux.hasInternalBattery(); }
    int fanTelemetryCount() override { return m_linux.fanTelemetryCount(); }

private:
    platform::SystemRoot m_root;
    LinuxMonitorSources m_linux;
};

// A machine with this box's /proc and a fixture /sys holding CPU, GPU and board sensors with fans.
struct FixtureMachine {
    testsupport::FakeSystemTree tree;

    FixtureMachine() {
        tree.symlink(QStringLiteral("/proc"), QStringLiteral("/proc"));
        const auto sensor = [this](int n, const char* name,
                                   std::initializer_list<std::pair<const char*, const char*>> files) {
            const QString folder = QStringLiteral("/sys/class/hwmon/hwmon%1/").arg(n);
            tree.write(folder + "name", QByteArray(name) + "\n");
            for (const auto& [file, value] : files)
                tree.write(folder + file, QByteArray(value) + "\n");
        };
        sensor(0, "coretemp",
               {{"temp1_input", "52000"}, {"temp1_label", "Package id 0"}, {"temp2_input", "50000"},
                {"temp2_label", "Core 0"}, {"temp3_input", "49000"}, {"temp3_label", "Core 1"}});
        sensor(1, "amdgpu", {{"temp1_input", "55000"}, {"temp2_input", "70000"}, {"fan1_input", "1500"}});
        sensor(2, "nct6775", {{"fan1_input", "800"}, {"fan2_input", "1100"}});
        tree.write(QStringLiteral("/sys/class/drm/card0/device/gpu_busy_percent"), "12\n");
    }
};

void runPasses(benchmark::State& state, const platform::SystemRoot& root, const SamplingPlan& plan) {
    BenchSources sources(root);
    platform::LinuxClock clock;
    SamplingPass pass(sources, clock);
    // Foreground at 1 s: every kind but the slow ones is due on every tick.
    SamplingPass::Request request{plan, 0, 1, true, false, 0};
    pass.run(request); // opens the sensors and finds their keys once
    const std::uint64_t callsBefore = readCalls();
    for (auto _ : state) {
        request.tick += 1;
        benchmark::DoNotOptimize(pass.run(request));
    }
    const std::uint64_t calls = readCalls() - callsBefore;
    state.counters["reads/pass"] = benchmark::Counter(double(calls) / double(state.iterations()));
}

} // namespace

static void BM_MonitorPassCPU(benchmark::State& state) {
    SamplingPlan plan;
    plan.needCPU = true;
    runPasses(state, platform::SystemRoot(QStringLiteral("/")), plan);
}
BENCHMARK(BM_MonitorPassCPU)->Unit(benchmark::kMicrosecond);

static void BM_MonitorPassCPUMemoryNetwork(benchmark::State& state) {
    SamplingPlan plan;
    plan.needCPU = plan.needMemory = plan.needNetwork = true;
    runPasses(state, platform::SystemRoot(QStringLiteral("/")), plan);
}
BENCHMARK(BM_MonitorPassCPUMemoryNetwork)->Unit(benchmark::kMicrosecond);

static void BM_MonitorPassEveryKindOverFixtureSensors(benchmark::State& state) {
    FixtureMachine machine;
    SamplingPlan plan;
    plan.needCPU = plan.needMemory = plan.needNetwork = plan.needDisk = plan.needPower = plan.needPeripheralBattery =
        plan.needGPUUsage = plan.needCPUTemperature = plan.needGPUTemperature = plan.needBatteryTemperature =
            plan.needFanSpeed = plan.needConnectedDevices = true;
    runPasses(state, machine.tree.systemRoot(), plan);
}
BENCHMARK(BM_MonitorPassEveryKindOverFixtureSensors)->Unit(benchmark::kMicrosecond);
