#include "monitor/MetricFormat.h"

#include <gtest/gtest.h>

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
