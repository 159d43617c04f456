#include "monitor/SystemInfo.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

using SystemInfo::MemoryUsage;

namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;
constexpr std::uint64_t GiB = 1024 * MiB;

// A meminfo table in kB. Figures are multiples of 64 kB, so they are whole pages on any page size.
QByteArray meminfo(std::initializer_list<std::pair<const char*, std::uint64_t>> lines) {
    QByteArray text;
    for (const auto& [name, kb] : lines)
        text += QByteArray(name) + ":" + QByteArray::number(kb).rightJustified(16) + " kB\n";
    return text;
}

const QByteArray kTypical = meminfo({
    {"MemTotal", 16777216}, {"MemFree", 8388608}, {"MemAvailable", 12582912}, {"Buffers", 65536},
    {"Cached", 4194304}, {"SwapCached", 0}, {"AnonPages", 2097152}, {"Shmem", 256}, {"SReclaimable", 256},
    {"SUnreclaim", 131072}, {"KernelStack", 64}, {"PageTables", 128}, {"SwapTotal", 2097152},
    {"SwapFree", 1048576}, {"Zswap", 128},
}) + "HugePages_Total:       0\nHugepagesize:       2048 kB\n";

} // namespace

TEST(SystemInfoMemory, MapsMeminfoToTheMemoryFigures) {
    // Sizes in the table above are in kB: 16 GiB total, 12 GiB available, 2 GiB anonymous,
    // 256 kB shared, 128 kB in zswap.
    testsupport::FakeSystemTree tree;
    tree.write("/proc/meminfo", kTypical);
    const auto usage = SystemInfo::memoryUsage(tree.systemRoot());
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->total, 16 * GiB);
    EXPECT_EQ(usage->appUsed, 2 * GiB + 256 * KiB);
    EXPECT_EQ(usage->compressed, 128 * KiB);
    EXPECT_EQ(usage->used, 4 * GiB); // free(1)'s used: total − available
    // Buffers + Cached − Shmem + SReclaimable
    EXPECT_EQ(usage->cached, 64 * MiB + 4 * GiB - 256 * KiB + 256 * KiB);
    EXPECT_EQ(usage->swapUsed, 1 * GiB);

    // A zram device's memory counts as compressed, and as used.
    tree.write("/sys/block/zram0/mm_stat", "104857600 33554432 41943040 0 41943040 12 0 0 0\n");
    const auto withZram = SystemInfo::memoryUsage(tree.systemRoot());
    ASSERT_TRUE(withZram);
    EXPECT_EQ(withZram->compressed, 128 * KiB + 40 * MiB);
    EXPECT_EQ(withZram->used, 4 * GiB);
}

TEST(SystemInfoMemory, EdgesOfTheTable) {
    struct Case {
        const char* what;
        QByteArray text;
        MemoryUsage expected;
    } cases[] = {
        {"no swap lines: no swap figure",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 512 * 1024}, {"AnonPages", 256 * 1024}, {"Buffers", 0}, {"Cached", 64}}),
         {512 * MiB, 256 * MiB, GiB, 0, 64 * KiB, std::nullopt}},
        {"no swap configured: zero",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 512 * 1024}, {"AnonPages", 256 * 1024}, {"Buffers", 0}, {"Cached", 64}, {"SwapTotal", 0}, {"SwapFree", 0}}),
         {512 * MiB, 256 * MiB, GiB, 0, 64 * KiB, 0}},
        {"kernel without MemAvailable: wired from the kernel's own lines",
         meminfo({{"MemTotal", 1024 * 1024}, {"AnonPages", 256 * 1024}, {"Buffers", 0}, {"Cached", 0}, {"SUnreclaim", 64}, {"KernelStack", 64}, {"PageTables", 64}, {"SecPageTables", 64}}),
         {256 * MiB + 256 * KiB, 256 * MiB, GiB, 0, 0, std::nullopt}},
        {"figures above the total are capped",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 0}, {"AnonPages", 2048 * 1024}, {"Buffers", 0}, {"Cached", 4096 * 1024}, {"Zswap", 4096 * 1024}}),
         {GiB, GiB, GiB, GiB, GiB, std::nullopt}},
        {"more available than total: nothing wired",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 2048 * 1024}, {"AnonPages", 64}, {"Buffers", 0}, {"Cached", 0}}),
         {64 * KiB, 64 * KiB, GiB, 0, 0, std::nullopt}},
        {"shared memory beyond the cache does not wrap",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 1024 * 1024}, {"AnonPages", 0}, {"Buffers", 0}, {"Cached", 64}, {"Shmem", 128}}),
         {128 * KiB, 128 * KiB, GiB, 0, 0, std::nullopt}},
        {"a malformed swap line loses only the swap figure",
         meminfo({{"MemTotal", 1024 * 1024}, {"MemAvailable", 1024 * 1024}, {"AnonPages", 0}, {"Buffers", 0}, {"Cached", 0}, {"SwapTotal", 64}}) + "SwapFree: lots kB\n",
         {0, 0, GiB, 0, 0, std::nullopt}},
        {"zero total",
         meminfo({{"MemTotal", 0}, {"AnonPages", 64}, {"Buffers", 0}, {"Cached", 0}}),
         {0, 0, 0, 0, 0, std::nullopt}},
    };
    testsupport::FakeSystemTree tree;
    for (const Case& c : cases) {
        tree.write("/proc/meminfo", c.text);
        const auto usage = SystemInfo::memoryUsage(tree.systemRoot());
        ASSERT_TRUE(usage) << c.what;
        EXPECT_EQ(*usage, c.expected) << c.what;
    }
}

TEST(SystemInfoMemory, UnreadableOrMalformedMeminfoGivesNothing) {
    testsupport::FakeSystemTree tree;
    EXPECT_FALSE(SystemInfo::memoryUsage(tree.systemRoot())) << "no file";
    const QByteArray tables[] = {
        "",
        "hello\n",
        meminfo({{"MemTotal", 1024}, {"Buffers", 0}, {"Cached", 0}}),                     // no AnonPages
        "MemTotal: 1024\nAnonPages: 64 kB\nBuffers: 0 kB\nCached: 0 kB\n",                   // no unit
        "MemTotal: -1024 kB\nAnonPages: 64 kB\nBuffers: 0 kB\nCached: 0 kB\n",
        "MemTotal: 1024 kB\nAnonPages: 64 kB\nBuffers: 0 kB\nCached: 0 kB\nShmem: 1O kB\n", // a used line broken
        "MemTotal: 18446744073709551615 kB\nAnonPages: 64 kB\nBuffers: 0 kB\nCached: 0 kB\n", // overflows in bytes
    };
    for (const QByteArray& text : tables) {
        tree.write("/proc/meminfo", text);
        EXPECT_FALSE(SystemInfo::memoryUsage(tree.systemRoot())) << text.constData();
    }
}

TEST(SystemInfoUptime, WholeSecondsSinceTheWallClockBootTime) {
    testsupport::FakeSystemTree tree;
    const QDateTime boot = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const QByteArray stat = "cpu  1 2 3 4\nintr 5\nctxt 6\nbtime 1700000000\nprocesses 7\n";
    tree.write("/proc/stat", stat);
    const struct {
        QDateTime now;
        std::optional<qint64> expected;
    } cases[] = {
        {boot.addMSecs(100600), 100},
        {boot.addSecs(3 * 86400), 3 * 86400},
        {boot, 0},
        {boot.addMSecs(-1), std::nullopt}, // clock set before the boot
        {QDateTime(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemInfo::wallClockUptimeSeconds(c.now, tree.systemRoot()), c.expected) << c.now.toString().toStdString();

    for (const QByteArray& broken : {QByteArray("cpu 1 2 3\n"), QByteArray("btime 0\n"), QByteArray("btime soon\n")}) {
        tree.write("/proc/stat", broken);
        EXPECT_FALSE(SystemInfo::wallClockUptimeSeconds(boot.addSecs(10), tree.systemRoot())) << broken.constData();
    }
    tree.remove("/proc/stat");
    EXPECT_FALSE(SystemInfo::wallClockUptimeSeconds(boot.addSecs(10), tree.systemRoot()));
}

namespace {

void writeSupply(testsupport::FakeSystemTree& tree, const QString& name,
                 const std::vector<std::pair<const char*, const char*>>& attributes) {
    for (const auto& [attribute, value] : attributes)
        tree.write("/sys/class/power_supply/" + name + "/" + attribute, QByteArray(value) + "\n");
}

} // namespace

TEST(SystemInfoBattery, ChargeChargingAndPowerSource) {
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> battery;
        const char* adapterOnline; // nullptr: the machine lists no adapter
        std::optional<BatteryInfo> expected;
    } cases[] = {
        {"energy 43 of 50, charging", {{"energy_now", "43000000"}, {"energy_full", "50000000"}, {"status", "Charging"}}, "1", BatteryInfo{86, true, false}},
        {"charge 1 of 3, on battery", {{"charge_now", "1000000"}, {"charge_full", "3000000"}, {"status", "Discharging"}}, "0", BatteryInfo{33, false, true}},
        {"charge 2 of 3", {{"charge_now", "2000000"}, {"charge_full", "3000000"}, {"status", "Discharging"}}, "0", BatteryInfo{67, false, true}},
        {"full and plugged in", {{"energy_now", "50000000"}, {"energy_full", "50000000"}, {"status", "Full"}}, "1", BatteryInfo{100, false, false}},
        {"only the firmware's percentage", {{"capacity", "87"}, {"status", "Not charging"}}, "1", BatteryInfo{87, false, false}},
        {"a full value of 0 falls back to the percentage", {{"energy_now", "40"}, {"energy_full", "0"}, {"capacity", "55"}}, "1", BatteryInfo{55, false, false}},
        {"no adapter listed, discharging", {{"capacity", "40"}, {"status", "Discharging"}}, nullptr, BatteryInfo{40, false, true}},
        {"no adapter listed, state unknown", {{"capacity", "40"}, {"status", "Unknown"}}, nullptr, BatteryInfo{40, false, false}},
        {"no charge figure at all", {{"status", "Discharging"}}, "0", std::nullopt},
        {"unreadable charge", {{"capacity", "n/a"}}, "0", std::nullopt},
    };
    for (const Case& c : cases) {
        testsupport::FakeSystemTree tree;
        // A mouse's battery sorts first and is not the machine's.
        writeSupply(tree, "hid-00:11-battery", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}});
        writeSupply(tree, "macsmc-battery", {{"type", "Battery"}, {"scope", "System"}});
        writeSupply(tree, "macsmc-battery", c.battery);
        if (c.adapterOnline)
            writeSupply(tree, "AC", {{"type", "Mains"}, {"online", c.adapterOnline}});
        EXPECT_EQ(SystemInfo::batterySnapshot(tree.systemRoot()), c.expected) << c.what;
    }
}

TEST(SystemInfoBattery, NoneWithoutAnInternalBattery) {
    testsupport::FakeSystemTree tree;
    EXPECT_FALSE(SystemInfo::batterySnapshot(tree.systemRoot()));
    writeSupply(tree, "AC", {{"type", "Mains"}, {"online", "1"}});
    writeSupply(tree, "hidpp_battery_0", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "80"}});
    EXPECT_FALSE(SystemInfo::batterySnapshot(tree.systemRoot()));
}

TEST(SystemInfo, ReadingsOfThisMachineArePlausible) {
    const platform::SystemRoot root(QStringLiteral("/"));
    const auto memory = SystemInfo::memoryUsage(root);
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->total, 0u);
    EXPECT_GT(memory->used, 0u);
    for (const std::uint64_t figure : {memory->used, memory->appUsed, memory->compressed, memory->cached})
        EXPECT_LE(figure, memory->total);
    EXPECT_TRUE(memory->swapUsed);
    const auto uptime = SystemInfo::wallClockUptimeSeconds(QDateTime::currentDateTimeUtc(), root);
    ASSERT_TRUE(uptime);
    EXPECT_GT(*uptime, 0);
}
