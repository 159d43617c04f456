#include "fan/HwmonSMCBackend.h"
#include "fan/SMCClient.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

namespace {

// A hybrid Intel laptop with a discrete AMD GPU, a board fan chip, a power meter, a battery with
// a temperature and a USB-C adapter.
void buildMachine(testsupport::FakeSystemTree& tree) {
    tree.write("/sys/class/hwmon/hwmon0/name", "acpitz\n")
        .write("/sys/class/hwmon/hwmon0/temp1_input", "27800\n");
    tree.write("/sys/class/hwmon/hwmon1/name", "amdgpu\n")
        .write("/sys/class/hwmon/hwmon1/temp1_input", "61000\n")
        .write("/sys/class/hwmon/hwmon1/temp2_input", "70000\n")
        .write("/sys/class/hwmon/hwmon1/fan1_input", "1200\n")
        .write("/sys/class/hwmon/hwmon1/fan1_min", "0\n")
        .write("/sys/class/hwmon/hwmon1/fan1_max", "3300\n")
        .write("/sys/class/hwmon/hwmon1/fan1_target", "1200\n")
        .write("/sys/class/hwmon/hwmon1/pwm1", "90\n")
        .write("/sys/class/hwmon/hwmon1/pwm1_enable", "2\n");
    // Numbered before the GPU but named after it: names decide the order.
    tree.write("/sys/class/hwmon/hwmon12/name", "coretemp\n")
        .write("/sys/class/hwmon/hwmon12/temp1_input", "52000\n")
        .write("/sys/class/hwmon/hwmon12/temp1_label", "Package id 0\n")
        .write("/sys/class/hwmon/hwmon12/temp2_input", "50000\n")
        .write("/sys/class/hwmon/hwmon12/temp2_label", "Core 0\n")
        .write("/sys/class/hwmon/hwmon12/temp10_input", "45000\n")
        .write("/sys/class/hwmon/hwmon12/temp10_label", "Core 8\n");
    tree.write("/sys/devices/cpu_atom/cpus", "2-3\n")
        .write("/sys/devices/system/cpu/cpu2/topology/core_id", "8\n")
        .write("/sys/devices/system/cpu/cpu2/topology/physical_package_id", "0\n")
        .write("/sys/devices/system/cpu/cpu3/topology/core_id", "9\n")
        .write("/sys/devices/system/cpu/cpu3/topology/physical_package_id", "0\n");
    tree.write("/sys/class/hwmon/hwmon2/name", "nct6775\n")
        .write("/sys/class/hwmon/hwmon2/fan2_input", "800\n")
        .write("/sys/class/hwmon/hwmon2/fan2_min", "300\n")
        .write("/sys/class/hwmon/hwmon2/fan2_max", "2000\n")
        .write("/sys/class/hwmon/hwmon2/pwm2", "128\n")
        .write("/sys/class/hwmon/hwmon2/pwm2_enable", "5\n");
    tree.write("/sys/class/hwmon/hwmon5/name", "power_meter\n")
        .write("/sys/class/hwmon/hwmon5/power1_average", "12500000\n");
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n")
        .write("/sys/class/power_supply/BAT0/temp", "305\n");
    tree.write("/sys/class/power_supply/hidpp_battery_0/type", "Battery\n")
        .write("/sys/class/power_supply/hidpp_battery_0/scope", "Device\n")
        .write("/sys/class/power_supply/hidpp_battery_0/temp", "250\n");
    tree.write("/sys/class/power_supply/ucsi-source-psy-USBC000:001/type", "USB\n")
        .write("/sys/class/power_supply/ucsi-source-psy-USBC000:001/online", "1\n")
        .write("/sys/class/power_supply/ucsi-source-psy-USBC000:001/voltage_now", "20000000\n")
        .write("/sys/class/power_supply/ucsi-source-psy-USBC000:001/current_now", "2250000\n");
}

QString fileText(const testsupport::FakeSystemTree& tree, const QString& path) {
    return tree.systemRoot().readLine(path).value_or(QStringLiteral("<missing>"));
}

TEST(HwmonSMCBackendTest, PresentsSensorsFansAndPowerAsKeys) {
    testsupport::FakeSystemTree tree;
    buildMachine(tree);
    const auto client = SMCClient::open(tree.systemRoot());
    ASSERT_TRUE(client);

    QStringList names;
    QMap<QString, double> values;
    for (const SMCClient::Key& key : client->keys([](const QString&) { return true; })) {
        names.append(key.name);
        EXPECT_EQ(key.dataType, key.dataSize == 1 ? QStringLiteral("ui8 ") : QStringLiteral("flt ")) << qPrintable(key.name);
        if (const auto value = client->readValue(key))
            values.insert(key.name, *value);
    }
    EXPECT_EQ(names, QStringList({"F0Ac", "F0Mn", "F0Mx", "F0Tg", "F0md", "F1Ac", "F1Mn", "F1Mx", "F1Tg", "F1md",
                                  "FNum", "PDTR", "PSTR", "TB0T", "Te00", "Tg00", "Tg01", "Tp00", "Tp01"}));
    const QMap<QString, double> expected = {
        {"F0Ac", 1200}, {"F0Mn", 0},    {"F0Mx", 3300},  {"F0Tg", 1200}, {"F0md", 0},    {"F1Ac", 800},
        {"F1Mn", 300},  {"F1Mx", 2000}, {"F1Tg", 1003.92},  {"F1md", 0},    {"FNum", 2},    {"PDTR", 45},
        {"PSTR", 12.5}, {"TB0T", 30.5}, {"Te00", 45},    {"Tg00", 61},   {"Tg01", 70},   {"Tp00", 52},
        {"Tp01", 50}};
    ASSERT_EQ(values.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_NEAR(values.value(it.key()), it.value(), 0.01) << qPrintable(it.key());
}

TEST(HwmonSMCBackendTest, DrivesFansThroughTargetsOrDutyOnlyUnderForcedControl) {
    testsupport::FakeSystemTree tree;
    buildMachine(tree);
    const auto client = SMCClient::open(tree.systemRoot());
    ASSERT_TRUE(client);
    const auto key = [&](const char* name) { return *client->key(QString::fromLatin1(name)); };
    const QString gpu = QStringLiteral("/sys/class/hwmon/hwmon1/");
    const QString board = QStringLiteral("/sys/class/hwmon/hwmon2/");

    // A target asked for under automatic control waits for forced control.
    EXPECT_TRUE(client->writeValue(2000, key("F0Tg")).ok());
    EXPECT_EQ(fileText(tree, gpu + "fan1_target"), "1200");
    EXPECT_TRUE(client->writeValue(1, key("F0md")).ok());
    EXPECT_EQ(fileText(tree, gpu + "pwm1_enable"), "1");
    EXPECT_EQ(fileText(tree, gpu + "fan1_target"), "2000");
    EXPECT_EQ(client->readValue(key("F0md")), 1);
    EXPECT_EQ(client->readValue(key("F0Tg")), 2000);

    // Without a target file the speed becomes a duty cycle; the asked speed reads back while it stands.
    EXPECT_TRUE(client->writeValue(1, key("F1md")).ok());
    EXPECT_TRUE(client->writeValue(1500, key("F1Tg")).ok());
    EXPECT_EQ(fileText(tree, board + "pwm2_enable"), "1");
    EXPECT_EQ(fileText(tree, board + "pwm2"), "191");
    EXPECT_EQ(client->readValue(key("F1Tg")), 1500);
    tree.write(board + "pwm2", "255\n");
    EXPECT_EQ(client->readValue(key("F1Tg")), 2000);
    EXPECT_TRUE(client->writeValue(100, key("F1Tg")).ok()); // below the fan's minimum
    EXPECT_EQ(fileText(tree, board + "pwm2"), "38");

    // Back to automatic: each driver gets its own automatic mode back.
    EXPECT_TRUE(client->writeValue(0, key("F0md")).ok());
    EXPECT_TRUE(client->writeValue(0, key("F1md")).ok());
    EXPECT_EQ(fileText(tree, gpu + "pwm1_enable"), "2");
    EXPECT_EQ(fileText(tree, board + "pwm2_enable"), "5");
    EXPECT_TRUE(client->writeValue(0, key("F1Tg")).ok());
    EXPECT_EQ(fileText(tree, board + "pwm2"), "38");

    const auto refusal = [](const platform::Status<SMCClient::WriteError>& status) {
        return status.ok() ? -1 : status.error().result;
    };
    EXPECT_EQ(refusal(client->writeValue(3, key("F0md"))), SMCResult::badValue);
    EXPECT_EQ(refusal(client->writeValue(1000, key("F0Ac"))), SMCResult::notWritable);
    EXPECT_EQ(refusal(client->writeValue(20, key("Tp00"))), SMCResult::notWritable);
}

TEST(HwmonSMCBackendTest, SystemPowerFromThePlatformEnergyCounter) {
    testsupport::FakeSystemTree tree;
    tree.write("/sys/class/hwmon/hwmon0/name", "coretemp\n")
        .write("/sys/class/hwmon/hwmon0/temp1_input", "40000\n");
    tree.write("/sys/class/powercap/intel-rapl:0/name", "package-0\n")
        .write("/sys/class/powercap/intel-rapl:0/energy_uj", "1\n")
        .write("/sys/class/powercap/intel-rapl:0/max_energy_range_uj", "4000000\n")
        .write("/sys/class/powercap/intel-rapl:1/name", "psys\n")
        .write("/sys/class/powercap/intel-rapl:1/energy_uj", "1000000\n")
        .write("/sys/class/powercap/intel-rapl:1/max_energy_range_uj", "4000000\n");
    double now = 10;
    const auto client = SMCClient::open(HwmonSMCBackend::open(tree.systemRoot(), [&now] { return now; }));
    ASSERT_TRUE(client);
    const auto power = client->key(QStringLiteral("PSTR"));
    ASSERT_TRUE(power);

    EXPECT_EQ(client->readValue(*power), std::nullopt); // one reading is no interval yet
    now = 12;
    tree.write("/sys/class/powercap/intel-rapl:1/energy_uj", "3000000\n");
    EXPECT_EQ(client->readValue(*power), 1);
    now = 13;
    tree.write("/sys/class/powercap/intel-rapl:1/energy_uj", "500000\n"); // wrapped
    EXPECT_EQ(client->readValue(*power), 1.5);
}

TEST(HwmonSMCBackendTest, NoHwmonDeviceMeansNoClient) {
    testsupport::FakeSystemTree tree;
    EXPECT_EQ(SMCClient::open(tree.systemRoot()), nullptr);
    tree.mkdir("/sys/class/hwmon");
    EXPECT_EQ(SMCClient::open(tree.systemRoot()), nullptr);

    // A device without sensors we present still opens, with no keys.
    tree.write("/sys/class/hwmon/hwmon0/name", "nvme\n").write("/sys/class/hwmon/hwmon0/temp1_input", "35000\n");
    const auto client = SMCClient::open(tree.systemRoot());
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->keys([](const QString&) { return true; }).isEmpty());
}

TEST(HwmonSMCBackendTest, TheRealRootHasAClientExactlyWhenItHasHwmonDevices) {
    const platform::SystemRoot root;
    const bool hasDevices = !root.list(QStringLiteral("/sys/class/hwmon")).isEmpty();
    EXPECT_EQ(SMCClient::open(root) != nullptr, hasDevices);
}

} // namespace
