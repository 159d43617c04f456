#include "core/settings/DefaultsKey.h"
#include "monitor/MetricFormat.h"
#include "platform/settings/SimUserDefaults.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr std::uint64_t GiB = 1ull << 30;
constexpr std::uint64_t kMax = UINT64_MAX;
} // namespace

TEST(MetricFormat, MemoryFiguresCapAtTotalAndGiveZeroOnOverflow) {
    // 6 GiB of apps + 1 GiB wired + 0.5 GiB compressed.
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, 6 * GiB, 16384, 65536, 32768, 0), 7 * GiB + GiB / 2);
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, 6 * GiB, 16384, 65536, 32768, 4), 7 * GiB + GiB / 2 + 4 * 16384);
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, 15 * GiB, 4096, 1 << 20, 0, 0), 16 * GiB); // capped
    EXPECT_EQ(MetricFormat::memoryUsed(0, 1, 4096, 1, 1, 1), 0u);
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, 1, 0, 1, 1, 1), 0u);
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, 0, 4096, kMax / 2, 0, 0), 0u);        // product overflows
    EXPECT_EQ(MetricFormat::memoryUsed(16 * GiB, kMax - 10, 1, 5, 5, 5), 0u);          // sum overflows

    EXPECT_EQ(MetricFormat::appMemory(16 * GiB, 4096, 300, 100), 200u * 4096);
    EXPECT_EQ(MetricFormat::appMemory(16 * GiB, 16384, 100, 200), 0u); // more purgeable than internal
    EXPECT_EQ(MetricFormat::appMemory(16 * GiB, 4096, kMax, 0), 0u);
    EXPECT_EQ(MetricFormat::appMemory(GiB, 4096, 1 << 20, 0), GiB);

    EXPECT_EQ(MetricFormat::cachedFiles(16 * GiB, 4096, 1000), 4096000u);
    EXPECT_EQ(MetricFormat::cachedFiles(GiB, 4096, 1 << 20), GiB);
    EXPECT_EQ(MetricFormat::cachedFiles(0, 4096, 1), 0u);
    EXPECT_EQ(MetricFormat::compressedMemory(16 * GiB, 4096, 10), 40960u);
    EXPECT_EQ(MetricFormat::compressedMemory(16 * GiB, 0, 10), 0u);
    EXPECT_EQ(MetricFormat::compressedMemory(16 * GiB, 2, kMax), 0u);
}

TEST(MetricFormat, DiskSpeedIgnoresCountersThatWentBackwards) {
    const auto speed = MetricFormat::diskSpeed({100, 50}, {1100, 40}, 2);
    EXPECT_DOUBLE_EQ(speed.read, 500);
    EXPECT_DOUBLE_EQ(speed.write, 0);
    for (const double elapsed : {0.0, -1.0, std::nan("")}) {
        const auto none = MetricFormat::diskSpeed({0, 0}, {1000, 1000}, elapsed);
        EXPECT_EQ(none.read, 0);
        EXPECT_EQ(none.write, 0);
    }
}

TEST(MetricFormat, NetworkInterfaceFilterKeepsPhysicalLinksOnly) {
    const struct {
        const char* name;
        bool included;
    } cases[] = {
        {"eth0", true},      {"enp3s0", true},     {"wlan0", true},  {"wlp2s0", true},     {"wwan0", true},
        {"usb0", true},      {"ppp0", true},       {"", false},      {"lo", false},        {"tun0", false},
        {"tap1", false},     {"wg0", false},       {"sit0", false},  {"docker0", false},   {"br-1a2b", false},
        {"virbr0", false},   {"veth12ab", false},  {"vnet3", false}, {"vboxnet0", false},  {"p2p-wlan0-0", false},
        {"ifb0", false},     {"bond0", false},     {"eth0.100", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetricFormat::includeNetworkInterface(QString::fromLatin1(c.name)), c.included) << c.name;
}

namespace {

constexpr std::uint64_t TiB = GiB * 1024, PiB = TiB * 1024;

// One formatted text in a locale with a decimal point and in one with a decimal comma.
struct Text {
    const char* call;
    std::function<QString(const QLocale&)> format;
    const char* point;
    const char* comma; // nullptr: the same as with a point
};

} // namespace

TEST(MetricFormat, TheWorkedExamplesWithADecimalPointAndADecimalComma) {
    using namespace MetricFormat;
    using T = TemperatureUnit;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const auto b = [](std::uint64_t n) { return [n](const QLocale& l) { return bytes(n, l); }; };
    const auto bs = [](double r) { return [r](const QLocale& l) { return bytesPerSec(r, l); }; };
    const auto bc = [](double r) { return [r](const QLocale& l) { return bytesPerSecCompact(r, l); }; };
    const auto db = [](std::uint64_t n) { return [n](const QLocale& l) { return diskBytes(n, l); }; };
    const auto dp = [](std::uint64_t n) { return [n](const QLocale& l) { return diskBytesPrecise(n, l); }; };
    const auto w = [](double v) { return [v](const QLocale& l) { return watts(v, l); }; };
    const auto wc = [](double v) { return [v](const QLocale& l) { return wattsCompact(v, l); }; };
    const auto any = [](QString text) { return [text](const QLocale&) { return text; }; };
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const Text table[] = {
        {"percent(0.004)", any(percent(0.004)), "0%", nullptr},
        {"percent(0.005)", any(percent(0.005)), "1%", nullptr},
        {"percent(0.125)", any(percent(0.125)), "13%", nullptr},
        {"percent(0.999)", any(percent(0.999)), "100%", nullptr},
        {"percent(1.5)", any(percent(1.5)), "100%", nullptr},
        {"percent(-0.2)", any(percent(-0.2)), "0%", nullptr},
        {"percent(NaN)", any(percent(nan)), "0%", nullptr},
        {"percent(+inf)", any(percent(inf)), "0%", nullptr},
        {"percent(-inf)", any(percent(-inf)), "0%", nullptr},
        {"menuBarMemoryPercent(8, 16 GiB)", any(menuBarMemoryPercent(8 * GiB, 16 * GiB)), "50%", nullptr},
        {"menuBarMemoryPercent(no total)", any(menuBarMemoryPercent(8 * GiB, std::nullopt)), "--%", nullptr},
        {"menuBarMemoryPercent(total 0)", any(menuBarMemoryPercent(0, 0)), "--%", nullptr},
        {"bytes(0)", b(0), "0 B", nullptr},
        {"bytes(1023)", b(1023), "1023 B", nullptr},
        {"bytes(1024)", b(1024), "1.0 KB", "1,0 KB"},
        {"bytes(1536)", b(1536), "1.5 KB", "1,5 KB"},
        {"bytes(10188)", b(10188), "9.9 KB", "9,9 KB"},
        {"bytes(10239)", b(10239), "10.0 KB", "10,0 KB"},
        {"bytes(10240)", b(10240), "10 KB", nullptr},
        {"bytes(3 PiB)", b(3 * PiB), "3.0 PB", "3,0 PB"},
        {"bytes(2 EiB)", b(2 * PiB * 1024), "2048 PB", nullptr},
        {"bytesPerSec(0)", bs(0), "0 B/s", nullptr},
        {"bytesPerSec(1536)", bs(1536), "1.5 KB/s", "1,5 KB/s"},
        {"bytesPerSec(2621440)", bs(2621440), "2.5 MB/s", "2,5 MB/s"},
        {"bytesPerSec(1023.6)", bs(1023.6), "1024 B/s", nullptr},
        {"bytesPerSec(1048100)", bs(1048100), "1024 KB/s", nullptr},
        {"bytesPerSec(-5)", bs(-5), "0 B/s", nullptr},
        {"bytesPerSecCompact(0)", bc(0), "0B", nullptr},
        {"bytesPerSecCompact(5.4)", bc(5.4), "5B", nullptr},
        {"bytesPerSecCompact(512.4)", bc(512.4), "512B", nullptr},
        {"bytesPerSecCompact(1023.4)", bc(1023.4), "1023B", nullptr},
        {"bytesPerSecCompact(1023.6)", bc(1023.6), "1.0K", "1,0K"},
        {"bytesPerSecCompact(1536)", bc(1536), "1.5K", "1,5K"},
        {"bytesPerSecCompact(10188)", bc(10188), "9.9K", "9,9K"},
        {"bytesPerSecCompact(10199)", bc(10199), "10K", nullptr},
        {"bytesPerSecCompact(1048063)", bc(1048063), "1023K", nullptr},
        {"bytesPerSecCompact(1048100)", bc(1048100), "1.0M", "1,0M"},
        {"bytesPerSecCompact(1500000)", bc(1500000), "1.4M", "1,4M"},
        {"bytesPerSecCompact(-5)", bc(-5), "0B", nullptr},
        {"bytesPerSecCompact(NaN)", bc(nan), "0B", nullptr},
        {"bytesPerSecCompact(+inf)", bc(inf), "0B", nullptr},
        {"diskBytes(999)", db(999), "999 B", nullptr},
        {"diskBytes(1000)", db(1000), "1.0 KB", "1,0 KB"},
        {"diskBytes(1499)", db(1499), "1.5 KB", "1,5 KB"},
        {"diskBytes(10000)", db(10000), "10 KB", nullptr},
        {"diskBytes(999499)", db(999499), "999 KB", nullptr},
        {"diskBytes(999500)", db(999500), "1000 KB", nullptr},
        {"diskBytes(1000000)", db(1000000), "1.0 MB", "1,0 MB"},
        {"diskBytes(2.5e12)", db(2500000000000), "2.5 TB", "2,5 TB"},
        {"diskBytesPrecise(2.5e12)", dp(2500000000000), "2.50 TB", "2,50 TB"},
        {"diskBytes(3e15)", db(3000000000000000), "3.0 PB", "3,0 PB"},
        {"diskBytesPrecise(3e15)", dp(3000000000000000), "3.00 PB", "3,00 PB"},
        {"diskBytesPrecise(2e18)", dp(2000000000000000000), "2000.00 PB", "2000,00 PB"},
        {"diskBytesPrecise(512e9)", dp(512000000000), "512 GB", nullptr},
        {"watts(0)", w(0), "0.0 W", "0,0 W"},
        {"watts(4.26)", w(4.26), "4.3 W", "4,3 W"},
        {"watts(9.96)", w(9.96), "10.0 W", "10,0 W"},
        {"watts(12.5)", w(12.5), "12 W", nullptr},
        {"watts(-3.2)", w(-3.2), "-3.2 W", "-3,2 W"},
        {"wattsCompact(4.26)", wc(4.26), "4W", nullptr},
        {"wattsCompact(9.94)", wc(9.94), "10W", nullptr},
        {"wattsCompact(12.5)", wc(12.5), "13W", nullptr},
        {"temperature(45.5, C)", [](const QLocale& l) { return temperature(45.5, T::celsius, l); }, "46 °C", nullptr},
        {"temperature(100, F)", [](const QLocale& l) { return temperature(100, T::fahrenheit, l); }, "212 °F", nullptr},
        {"temperatureCompact(0, F)", [](const QLocale& l) { return temperatureCompact(0, T::fahrenheit, l); }, "32°",
         nullptr},
        {"temperatureCompact(46.5, C)", [](const QLocale& l) { return temperatureCompact(46.5, T::celsius, l); }, "46°",
         nullptr},
        {"temperatureUnitSuffix(C)", any(temperatureUnitSuffix(T::celsius)), "°C", nullptr},
        {"temperatureUnitSuffix(F)", any(temperatureUnitSuffix(T::fahrenheit)), "°F", nullptr},
        {"uptime(-5)", any(uptime(-5)), "0min", nullptr},
        {"uptime(59)", any(uptime(59)), "0min", nullptr},
        {"uptime(60)", any(uptime(60)), "1min", nullptr},
        {"uptime(3599)", any(uptime(3599)), "59min", nullptr},
        {"uptime(3600)", any(uptime(3600)), "1h 0min", nullptr},
        {"uptime(86399)", any(uptime(86399)), "23h 59min", nullptr},
        {"uptime(86400)", any(uptime(86400)), "1d 0h", nullptr},
        {"uptime(200000)", any(uptime(200000)), "2d 7h", nullptr},
    };
    for (const Text& t : table) {
        EXPECT_EQ(t.format(english), QString::fromUtf8(t.point)) << t.call;
        EXPECT_EQ(t.format(german), QString::fromUtf8(t.comma ? t.comma : t.point)) << t.call << " with a comma";
    }
    EXPECT_EQ(bytes(1536), bytes(1536, MetricFormat::locale())) << "the captured locale by default";
}

TEST(MetricFormat, SharedArithmetic) {
    using namespace MetricFormat;
    const auto net = netSpeed({100, 50}, {1100, 40}, 2);
    EXPECT_DOUBLE_EQ(net.down, 500);
    EXPECT_DOUBLE_EQ(net.up, 0);
    const auto none = netSpeed({100, 50}, {1100, 40}, 0);
    EXPECT_EQ(none.down, 0);
    EXPECT_EQ(none.up, 0);

    EXPECT_EQ(selectedMemory(1, 2, QStringLiteral("app")), 2);
    EXPECT_EQ(selectedMemory(1, 2, QStringLiteral("used")), 1);
    EXPECT_EQ(selectedMemory(1, 2, QStringLiteral("App")), 1);

    const struct {
        std::optional<double> previous;
        double current;
        double expected;
    } gpu[] = {{std::nullopt, 0.9, 0.9}, {0.1, 0.9, 0.3},  {0.9, 0.1, 0.38},        {0.5, 0.5, 0.5},
               {1.7, 1.4, 1.0},          {-1, 0.5, 0.2},   {std::nan(""), 0.4, 0.4}, {0.5, std::nan(""), 0.175}};
    for (const auto& g : gpu)
        EXPECT_NEAR(stabilizedGPUUsage(g.previous, g.current), g.expected, 1e-12);

    EXPECT_EQ(processCPUPercentage(0, 2000000000, 1, 4), 50);
    EXPECT_EQ(processCPUPercentage(5, 3, 1, 4), 0);
    EXPECT_EQ(processCPUPercentage(0, 1000000000, 0, 1), 0);
    EXPECT_EQ(processCPUPercentage(0, 9000000000, 1, 0), 100) << "clamped; no processor counts as one";
    EXPECT_DOUBLE_EQ(processReconciliationScale(250, 100), 0.4);
    EXPECT_EQ(processReconciliationScale(80, 100), 1);
    EXPECT_EQ(processReconciliationScale(0, 50), 1);
    EXPECT_EQ(processReconciliationScale(250, std::nullopt), 1);
    EXPECT_EQ(boundedPercentage(std::nan("")), 0);
    EXPECT_EQ(boundedPercentage(-3), 0);
    EXPECT_EQ(boundedPercentage(140), 100);

    EXPECT_EQ(machTimeNanoseconds(1000, 125, 3), 41666u);
    EXPECT_FALSE(machTimeNanoseconds(1000, 125, 0));
    EXPECT_EQ(machTimeNanoseconds(UINT64_MAX, 1, 1), UINT64_MAX);
    EXPECT_FALSE(machTimeNanoseconds(UINT64_MAX, 2, 1));

    EXPECT_EQ(systemPowerWatts(12, -8, false), 12);
    EXPECT_EQ(systemPowerWatts(std::nullopt, -8, false), 8);
    EXPECT_FALSE(systemPowerWatts(std::nullopt, -8, true));
    EXPECT_FALSE(systemPowerWatts(std::nullopt, 3, false));
}

TEST(TemperatureUnit, TheStoredChoiceWithCelsiusForAnythingElse) {
    platform::SimUserDefaults defaults;
    EXPECT_EQ(currentTemperatureUnit(defaults), TemperatureUnit::celsius);
    defaults.setValue(DefaultsKey::temperatureUnit, QStringLiteral("fahrenheit"));
    EXPECT_EQ(currentTemperatureUnit(defaults), TemperatureUnit::fahrenheit);
    for (const char* other : {"Fahrenheit", "kelvin", ""}) {
        defaults.setValue(DefaultsKey::temperatureUnit, QString::fromLatin1(other));
        EXPECT_EQ(currentTemperatureUnit(defaults), TemperatureUnit::celsius) << other;
    }
    for (const TemperatureUnit unit : allTemperatureUnits)
        EXPECT_EQ(temperatureUnitFromRaw(rawValue(unit)), unit);
}
