#include "FakeSystemTree.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsTable.h"
#include "fan/SMCValueCodec.h"
#include "fan/SimSMCBackend.h"
#include "monitor/LinuxMonitorSources.h"
#include "monitor/SystemMonitor.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/SimClock.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeSystemTree;

void hwmon(FakeSystemTree& tree, int number, const char* name,
           std::initializer_list<std::pair<const char*, const char*>> files) {
    const QString folder = QStringLiteral("/sys/class/hwmon/hwmon%1/").arg(number);
    tree.write(folder + "name", QByteArray(name) + "\n");
    for (const auto& [file, value] : files)
        tree.write(folder + file, QByteArray(value) + "\n");
}

// The engine over this reader with every temperature and the fans asked for, after two passes.
SystemSnapshot sampleTemperaturesAndFans(const FakeSystemTree& tree) {
    platform::SimClock clock;
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(availabilityKey(AppFeature::fanControl), true);
    SystemMonitor monitor({clock, defaults, std::make_unique<LinuxMonitorSources>(tree.systemRoot()),
                           std::make_unique<platform::SerialQueue>(QStringLiteral("test"), platform::SerialQueue::Mode::Inline), nullptr});
    SystemMonitorPanelNeeds needs;
    needs.cpuTemperature = needs.gpuTemperature = needs.fanSpeed = true;
    monitor.setMenuPanelNeeds(needs);
    clock.advance(2);
    return monitor.snapshot();
}

QByteArray flt(double value) { return *SMCValueCodec::encode(value, QStringLiteral("flt "), 4); }

} // namespace

TEST(LinuxMonitorSources, HwmonTemperaturesAndFanSpeedsReachTheSnapshot) {
    const struct Machine {
        const char* what;
        std::function<void(FakeSystemTree&)> build;
        std::optional<double> cpu;
        std::optional<double> gpu;
        QList<double> fans;
    } machines[] = {
        {"Intel with a board fan chip",
         [](FakeSystemTree& t) {
             hwmon(t, 0, "coretemp",
                   {{"temp1_input", "52000"}, {"temp1_label", "Package id 0"}, {"temp2_input", "50000"},
                    {"temp2_label", "Core 0"}});
             hwmon(t, 1, "nct6775",
                   {{"fan1_input", "800"}, {"fan2_input", "1100"}, {"pwm1", "90"}, {"pwm1_enable", "5"}});
             hwmon(t, 2, "acpitz", {{"temp1_input", "27800"}});
         },
         52, std::nullopt, {800, 1100}},
        {"AMD with a Radeon card",
         [](FakeSystemTree& t) {
             hwmon(t, 0, "k10temp", {{"temp1_input", "61250"}, {"temp1_label", "Tctl"}});
             hwmon(t, 3, "amdgpu",
                   {{"temp1_input", "55000"}, {"temp2_input", "70000"}, {"fan1_input", "1500"}, {"fan1_max", "3300"}});
         },
         61.25, 70, {1500}},
        {"sensors without fans",
         [](FakeSystemTree& t) { hwmon(t, 0, "k10temp", {{"temp1_input", "45000"}}); }, 45, std::nullopt, {}},
        {"no hwmon at all", [](FakeSystemTree&) {}, std::nullopt, std::nullopt, {}},
    };
    for (const Machine& m : machines) {
        FakeSystemTree tree;
        m.build(tree);
        const SystemSnapshot s = sampleTemperaturesAndFans(tree);
        EXPECT_EQ(s.cpuTemperature, m.cpu) << m.what;
        EXPECT_EQ(s.gpuTemperature, m.gpu) << m.what;
        EXPECT_EQ(s.fanSpeeds, m.fans) << m.what;
        EXPECT_FALSE(s.batteryTemperature) << m.what;
    }
}

TEST(LinuxMonitorSources, ProcessorMemoryPressureAndGPUFromTheTree) {
    FakeSystemTree tree;
    LinuxMonitorSources sources(tree.systemRoot());
    EXPECT_FALSE(sources.cpuTicks());
    EXPECT_FALSE(sources.memoryUsage());
    EXPECT_FALSE(sources.memoryPressure()) << "a kernel without PSI";
    EXPECT_FALSE(sources.gpuUtilization());
    EXPECT_FALSE(sources.openSMC());
    EXPECT_EQ(sources.fanTelemetryCount(), 0);

    tree.write("/proc/stat", "cpu  10 0 10 80 0 0 0 0 0 0\ncpu0 10 0 10 80 0 0 0 0 0 0\n");
    tree.write("/proc/meminfo",
               "MemTotal: 1024 kB\nMemAvailable: 512 kB\nAnonPages: 256 kB\nBuffers: 0 kB\nCached: 128 kB\n");
    tree.write("/proc/pressure/memory",
               "some avg10=12.00 avg60=1.00 avg300=0.50 total=1\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n");
    EXPECT_EQ(sources.cpuTicks(), (CPUTicks{20, 100}));
    ASSERT_TRUE(sources.memoryUsage());
    EXPECT_EQ(sources.memoryUsage()->used, 512u * 1024);
    EXPECT_EQ(sources.memoryPressure(), MemoryPressure::warning);

    // An Intel card without a busy figure, a connector, and an amdgpu card that has one.
    tree.mkdir("/sys/class/drm/card0/device");
    tree.mkdir("/sys/class/drm/card0-DP-1/device");
    tree.write("/sys/class/drm/card0-DP-1/device/gpu_busy_percent", "99\n");
    EXPECT_FALSE(sources.gpuUtilization());
    tree.write("/sys/class/drm/card1/device/gpu_busy_percent", "37\n");
    EXPECT_DOUBLE_EQ(*sources.gpuUtilization(), 0.37);
    tree.write("/sys/class/drm/card1/device/gpu_busy_percent", "busy\n");
    EXPECT_FALSE(sources.gpuUtilization());

    const auto network = sources.network(1);
    ASSERT_TRUE(network);
    EXPECT_FALSE(network->downBytesPerSec) << "the first sample has no rates";
    EXPECT_TRUE(sources.disk(1, true)) << "a machine without mounts has an empty disk reading";
}

TEST(LinuxMonitorSources, TheFanProbeCountsFansWhoseSpeedReadsBack) {
    const auto probe = [](const std::function<void(SimSMCBackend&)>& keys) {
        auto backend = std::make_unique<SimSMCBackend>();
        keys(*backend);
        const auto client = SMCClient::open(std::move(backend));
        return LinuxMonitorSources::probeFanTelemetryCount(client.get());
    };
    const auto fans = [](int count) {
        return [count](SimSMCBackend& smc) {
            smc.setKey(QStringLiteral("FNum"), QStringLiteral("ui8 "), QByteArray(1, char(count)));
            for (int i = 0; i < count; ++i)
                smc.setKey(QStringLiteral("F%1Ac").arg(i), QStringLiteral("flt "), flt(1000 + i));
        };
    };
    EXPECT_EQ(probe(fans(2)), 2);
    EXPECT_EQ(probe(fans(8)), 8);
    EXPECT_EQ(probe(fans(9)), 0) << "more than eight fans is no reading";
    EXPECT_EQ(probe(fans(0)), 0);
    EXPECT_EQ(probe([&](SimSMCBackend& smc) {
                  fans(2)(smc);
                  smc.removeKey(QStringLiteral("F1Ac"));
              }),
              0)
        << "a fan without its speed";
    EXPECT_EQ(probe([&](SimSMCBackend& smc) {
                  fans(1)(smc);
                  smc.setKey(QStringLiteral("F0Ac"), QStringLiteral("flt "), flt(25000));
              }),
              0)
        << "an implausible speed";
    EXPECT_EQ(probe([&](SimSMCBackend& smc) {
                  fans(1)(smc);
                  smc.setKey(QStringLiteral("FNum"), QStringLiteral("flt "), flt(1.0004));
              }),
              1);
    EXPECT_EQ(probe([](SimSMCBackend&) {}), 0);
    EXPECT_EQ(LinuxMonitorSources::probeFanTelemetryCount(nullptr), 0);
}

TEST(LinuxMonitorSources, BatteryPeripheralsAndUSBDevicesOfATreeReachTheSnapshot) {
    FakeSystemTree tree;
    const QString battery = "/sys/class/power_supply/BAT0/";
    tree.write(battery + "type", "Battery\n")
        .write(battery + "status", "Discharging\n")
        .write(battery + "power_now", "10000000\n")
        .write(battery + "energy_now", "30000000\n")
        .write(battery + "energy_full", "48000000\n")
        .write(battery + "energy_full_design", "60000000\n")
        .write(battery + "cycle_count", "311\n");
    tree.write("/sys/class/power_supply/AC/type", "Mains\n").write("/sys/class/power_supply/AC/online", "0\n");
    const QString keyboard = "/sys/class/power_supply/hid-dc:2c:26:00:00:01-battery/";
    tree.write(keyboard + "type", "Battery\n")
        .write(keyboard + "scope", "Device\n")
        .write(keyboard + "capacity", "45\n")
        .write(keyboard + "model_name", "Keyboard K380\n");
    const QString mouse = "/sys/bus/usb/devices/1-2/";
    tree.write(mouse + "idVendor", "046d\n")
        .write(mouse + "idProduct", "c077\n")
        .write(mouse + "bDeviceClass", "00\n")
        .write(mouse + "product", "USB Optical Mouse\n")
        .write(mouse + "busnum", "1\n")
        .write(mouse + "devpath", "2\n");

    platform::SimClock clock;
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    SystemMonitor monitor({clock, defaults, std::make_unique<LinuxMonitorSources>(tree.systemRoot()),
                           std::make_unique<platform::SerialQueue>(QStringLiteral("test"), platform::SerialQueue::Mode::Inline),
                           nullptr});
    monitor.setMenuPanelNeeds(SystemMonitorPanelNeeds::all());
    clock.advance(2);
    const SystemSnapshot snapshot = monitor.snapshot();
    ASSERT_TRUE(snapshot.power);
    EXPECT_EQ(snapshot.power->chargePercent, 63);
    EXPECT_EQ(snapshot.power->timeRemainingSeconds, 180 * 60);
    EXPECT_EQ(snapshot.power->healthPercent, 80);
    EXPECT_EQ(snapshot.power->cycleCount, 311);
    EXPECT_EQ(snapshot.peripheralBatteries,
              (QList<PeripheralBatteryDevice>{{"NativePath:hid-dc:2c:26:00:00:01-battery", "Keyboard K380", 45,
                                               PeripheralBatteryKind::keyboard}}));
    ASSERT_EQ(snapshot.connectedDevices.size(), 1);
    EXPECT_EQ(snapshot.connectedDevices[0].name, "USB Optical Mouse");
    EXPECT_EQ(snapshot.connectedDevices[0].id, "1133-49271-1-2");
}
