#include "monitor/PowerSampler.h"

#include "fan/SimSMCBackend.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString battery = QStringLiteral("/sys/class/power_supply/BAT0/");
const QString adapter = QStringLiteral("/sys/class/power_supply/AC/");
const QString usbC = QStringLiteral("/sys/class/power_supply/ucsi-source-psy-USBC000:001/");

QByteArray floatBytes(float value) {
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// A laptop battery in charge units, as the ACPI driver reports it, running on battery.
void buildLaptop(testsupport::FakeSystemTree& tree) {
    tree.write(battery + "type", "Battery\n")
        .write(battery + "status", "Discharging\n")
        .write(battery + "voltage_now", "12000000\n")
        .write(battery + "current_now", "1500000\n")
        .write(battery + "charge_now", "3000000\n")
        .write(battery + "charge_full", "4500000\n")
        .write(battery + "charge_full_design", "5000000\n")
        .write(battery + "capacity", "76\n")
        .write(battery + "cycle_count", "42\n");
    tree.write(adapter + "type", "Mains\n").write(adapter + "online", "0\n");
    tree.write(usbC + "type", "USB\n").write(usbC + "online", "0\n");
    tree.write("/sys/class/power_supply/hidpp_battery_0/type", "Battery\n")
        .write("/sys/class/power_supply/hidpp_battery_0/scope", "Device\n");
}

TEST(PowerSamplerTest, OnlyAMachineBatteryCounts) {
    testsupport::FakeSystemTree peripheralOnly;
    peripheralOnly.write("/sys/class/power_supply/hidpp_battery_0/type", "Battery\n")
        .write("/sys/class/power_supply/hidpp_battery_0/scope", "Device\n")
        .write("/sys/class/power_supply/AC/type", "Mains\n");
    EXPECT_FALSE(PowerSampler::hasInternalBattery(peripheralOnly.systemRoot()));

    testsupport::FakeSystemTree laptop;
    buildLaptop(laptop);
    EXPECT_TRUE(PowerSampler::hasInternalBattery(laptop.systemRoot()));
}

TEST(PowerSamplerTest, ReadsTheBatteryOnBatteryPower) {
    testsupport::FakeSystemTree tree;
    buildLaptop(tree);

    PowerReading expected;
    expected.systemWatts = 18; // what the battery gives when nothing else measures
    expected.batteryWatts = -18;
    expected.chargePercent = 67; // 3.0 of 4.5 Ah, not the firmware's 76
    expected.timeRemainingSeconds = 7200;
    expected.healthPercent = 90;
    expected.cycleCount = 42;
    expected.hasBattery = true;
    EXPECT_EQ(PowerSampler(nullptr, tree.systemRoot()).sample(), expected);
}

TEST(PowerSamplerTest, ChargingOnAnAdapter) {
    testsupport::FakeSystemTree tree;
    buildLaptop(tree);
    tree.write(battery + "status", "Charging\n")
        .write(battery + "current_now", "-2000000\n") // drivers disagree on the sign
        .write(usbC + "online", "1\n")
        .write(usbC + "voltage_max", "20000000\n")
        .write(usbC + "current_max", "3250000\n")
        .write(battery + "charge_full", "5200000\n"); // above design: health stays 100

    const PowerReading reading = PowerSampler(nullptr, tree.systemRoot()).sample();
    EXPECT_TRUE(reading.externalConnected);
    EXPECT_TRUE(reading.isCharging);
    EXPECT_EQ(reading.batteryWatts, 24);
    EXPECT_EQ(reading.adapterMaxWatts, 65);
    EXPECT_EQ(reading.systemWatts, std::nullopt);
    EXPECT_EQ(reading.timeRemainingSeconds, std::nullopt);
    EXPECT_EQ(reading.healthPercent, 100);
}

TEST(PowerSamplerTest, RemainingTimeAndChargeFromEnergyUnits) {
    testsupport::FakeSystemTree tree;
    tree.write(battery + "type", "Battery\n")
        .write(battery + "status", "Discharging\n")
        .write(battery + "power_now", "9000000\n")
        .write(battery + "energy_now", "55000000\n")
        .write(battery + "energy_full", "50000000\n")
        .write(battery + "energy_full_design", "57000000\n");

    PowerSampler sampler(nullptr, tree.systemRoot());
    PowerReading reading = sampler.sample();
    EXPECT_EQ(reading.batteryWatts, -9);
    EXPECT_EQ(reading.chargePercent, 110); // not clamped
    EXPECT_EQ(reading.timeRemainingSeconds, 366 * 60);
    EXPECT_TRUE(reading.externalConnected == false && reading.cycleCount == std::nullopt);

    const std::pair<const char*, std::optional<double>> times[] = {
        {"0", std::nullopt}, {"59", std::nullopt}, {"604740", 604740}, {"604800", std::nullopt}};
    for (const auto& [seconds, expected] : times) {
        tree.write(battery + "time_to_empty_now", seconds);
        EXPECT_EQ(sampler.sample().timeRemainingSeconds, expected) << seconds;
    }
}

TEST(PowerSamplerTest, SensorPowerKeysCountBetweenZeroAndAThousandWatts) {
    testsupport::FakeSystemTree tree;
    tree.write(adapter + "type", "Mains\n").write(adapter + "online", "1\n");

    const std::pair<float, std::optional<double>> cases[] = {
        {0, std::nullopt}, {999.9f, double(999.9f)}, {1000, std::nullopt}};
    for (const auto& [watts, expected] : cases) {
        auto backend = std::make_unique<SimSMCBackend>();
        backend->setKey(QStringLiteral("PSTR"), QStringLiteral("flt "), floatBytes(watts));
        backend->setKey(QStringLiteral("PDTR"), QStringLiteral("flt "), floatBytes(watts));
        const auto client = SMCClient::open(std::move(backend));
        const PowerReading reading = PowerSampler(client.get(), tree.systemRoot()).sample();
        EXPECT_EQ(reading.systemWatts, expected) << watts;
        EXPECT_EQ(reading.adapterWatts, expected) << watts;
        EXPECT_FALSE(reading.hasBattery);
        EXPECT_FALSE(reading.externalConnected);
    }
}

TEST(PowerSamplerTest, LooksUpItsKeysOnce) {
    testsupport::FakeSystemTree tree;
    auto backend = std::make_unique<SimSMCBackend>();
    SimSMCBackend* sim = backend.get();
    sim->setKey(QStringLiteral("PSTR"), QStringLiteral("flt "), floatBytes(20));
    const auto client = SMCClient::open(std::move(backend));

    PowerSampler sampler(client.get(), tree.systemRoot());
    EXPECT_EQ(sampler.sample().systemWatts, 20);
    sim->setKey(QStringLiteral("PDTR"), QStringLiteral("flt "), floatBytes(30));
    EXPECT_EQ(sampler.sample().adapterWatts, std::nullopt); // not found at first: never asked again
    EXPECT_EQ(sim->calls(SMCCommand::keyInformation), 2);
}

TEST(PowerSamplerTest, NothingToReadIsAnEmptyReading) {
    testsupport::FakeSystemTree tree;
    EXPECT_TRUE(PowerSampler(nullptr, tree.systemRoot()).sample().isEmpty());
    EXPECT_TRUE(PowerSampler(nullptr, platform::SystemRoot(tree.root() + "/missing")).sample().isEmpty());
}

} // namespace

#include "monitor/BatteryTimeSupport.h"
#include "monitor/MaxCapacityProbe.h"

namespace {

TEST(BatteryTimeSupport, TrustedTimesAndTheirText) {
    EXPECT_EQ(BatteryTimeSupport::remainingSeconds(10079, false, false), 604740);
    for (const auto& [minutes, external, charging] :
         {std::tuple<std::optional<qint64>, bool, bool>{0, false, false}, {10080, false, false}, {60, true, false},
          {60, false, true}, {std::nullopt, false, false}, {-5, false, false}})
        EXPECT_EQ(BatteryTimeSupport::remainingSeconds(minutes, external, charging), std::nullopt);

    const std::pair<double, std::optional<QString>> texts[] = {
        {3725, "1h 2m"}, {90, "0h 1m"}, {59, "0h 1m"}, {604740, "167h 59m"}, {0, std::nullopt},
        {-1, std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt}};
    for (const auto& [seconds, text] : texts)
        EXPECT_EQ(BatteryTimeSupport::formatted(seconds), text) << seconds;
}

TEST(PowerSamplerTest, StatusSpellingsWithoutAnAdapterEntry) {
    testsupport::FakeSystemTree tree;
    tree.write(battery + "type", "Battery\n").write(battery + "capacity", "80\n");
    PowerSampler sampler(nullptr, tree.systemRoot());
    const struct {
        const char* status;
        bool external, charging;
    } cases[] = {{"Charging", true, true}, {"Discharging", false, false}, {"Full", true, false},
                 {"Not charging", true, false}, {"Unknown", false, false}, {"", false, false}};
    for (const auto& c : cases) {
        tree.write(battery + "status", QByteArray(c.status) + "\n");
        const PowerReading reading = sampler.sample();
        EXPECT_EQ(reading.externalConnected, c.external) << c.status;
        EXPECT_EQ(reading.isCharging, c.charging) << c.status;
        EXPECT_EQ(reading.chargePercent, 80) << c.status;
    }
    // Missing files leave their figures out.
    tree.remove(battery + "capacity").remove(battery + "status");
    const PowerReading bare = sampler.sample();
    EXPECT_TRUE(bare.hasBattery);
    EXPECT_FALSE(bare.chargePercent || bare.healthPercent || bare.cycleCount || bare.batteryWatts);
}

TEST(PowerSamplerTest, ASecondBatteryAndAPeripheralsLeaveTheFirstBatterysReading) {
    testsupport::FakeSystemTree tree;
    buildLaptop(tree);
    tree.write("/sys/class/power_supply/BAT1/type", "Battery\n").write("/sys/class/power_supply/BAT1/capacity", "5\n");
    tree.write("/sys/class/power_supply/hidpp_battery_0/capacity", "3\n");
    const PowerReading reading = PowerSampler(nullptr, tree.systemRoot()).sample();
    EXPECT_EQ(reading.chargePercent, 67);
    EXPECT_EQ(reading.cycleCount, 42);
}

TEST(MaxCapacityProbe, FullOverDesignInEitherUnitOnlyOneToAHundred) {
    const struct {
        const char* unit;
        const char* full;
        const char* design;
        std::optional<int> percent;
    } cases[] = {{"energy", "45600000", "57000000", 80}, {"charge", "4500000", "5000000", 90},
                 {"charge", "5200000", "5000000", std::nullopt}, {"energy", "0", "57000000", std::nullopt},
                 {"energy", "20000", "57000000", std::nullopt},  {"energy", "x", "57000000", std::nullopt}};
    for (const auto& c : cases) {
        testsupport::FakeSystemTree tree;
        tree.write(battery + "type", "Battery\n")
            .write(battery + c.unit + "_full", QByteArray(c.full) + "\n")
            .write(battery + c.unit + "_full_design", QByteArray(c.design) + "\n");
        EXPECT_EQ(MaxCapacityProbe::percent(tree.systemRoot()), c.percent) << c.unit << " " << c.full;
    }
    testsupport::FakeSystemTree none;
    EXPECT_EQ(MaxCapacityProbe::percent(none.systemRoot()), std::nullopt);
}

TEST(MaxCapacityProbe, ProbesAtMostEveryHalfHourAndItsFigureIsTheHealth) {
    testsupport::FakeSystemTree tree;
    buildLaptop(tree); // charge_full 4.5 of 5 Ah: 90 %
    double uptime = 100;
    MaxCapacityProbe probe(tree.systemRoot(), [&] { return uptime; });
    PowerSampler sampler(nullptr, tree.systemRoot(), &probe);
    sampler.sample(); // starts the first probe
    ASSERT_TRUE(probe.waitUntilIdle(5000));
    EXPECT_EQ(probe.percent(), 90);

    tree.write(battery + "charge_full", "4000000\n");
    uptime = 1899; // not yet due: the figure stays although the files changed
    EXPECT_EQ(sampler.sample().healthPercent, 90);
    ASSERT_TRUE(probe.waitUntilIdle(5000));
    EXPECT_EQ(probe.percent(), 90);
    uptime = 1900;
    sampler.sample();
    ASSERT_TRUE(probe.waitUntilIdle(5000));
    EXPECT_EQ(sampler.sample().healthPercent, 80);

    // A probe that finds nothing clears the figure; the sampler's own health is used.
    tree.write(battery + "charge_full_design", "0\n");
    uptime = 3700;
    sampler.sample();
    ASSERT_TRUE(probe.waitUntilIdle(5000));
    EXPECT_EQ(probe.percent(), std::nullopt);
}

} // namespace
