#include "monitor/BluetoothBatterySources.h"
#include "monitor/PeripheralBatteryModel.h"
#include "monitor/PeripheralBatterySampler.h"

#include "core/process/BoundedProcessCancellation.h"

#include "FakeSystemTree.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <gtest/gtest.h>
#include <limits>

using Kind = PeripheralBatteryKind;
namespace S = PeripheralBatterySupport;

namespace {
PeripheralBatteryDevice dev(QString id, QString name, int percent, Kind kind) { return {id, name, percent, kind}; }

QStringList ids(const QList<PeripheralBatteryDevice>& devices) {
    QStringList list;
    for (const auto& d : devices)
        list << d.id;
    return list;
}

QByteArray report(const QJsonArray& devices) {
    return QJsonDocument(QJsonObject{{"devices", devices}}).toJson();
}
} // namespace

TEST(PeripheralBatterySupport, Coercions) {
    const std::pair<QVariant, std::optional<int>> percents[] = {
        {"100%", 100}, {" 85 ", 85},   {"101", std::nullopt}, {99.5, 100}, {84.5, 85},    {100.4, 100},
        {100.5, std::nullopt},         {-0.4, 0},             {-1, std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt},            {1e300, std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt}, {QVariant(), std::nullopt}, {"5,5", std::nullopt}};
    for (const auto& [value, expected] : percents)
        EXPECT_EQ(S::percent(value), expected) << value.toString().toStdString();
    EXPECT_EQ(S::percent(QVariantMap{{"BatteryLevel", "x"}, {"Battery", 40}, {"BatteryPercent", "bad"}}), 40);

    const std::pair<QVariant, std::optional<qint64>> ints[] = {
        {"+7", 7}, {"-", std::nullopt}, {" 42 ", 42}, {"12.5", std::nullopt}, {"99999999999999999999", std::nullopt},
        {12.9, 12}, {-3.7, -3}, {QVariantList(), std::nullopt}};
    for (const auto& [value, expected] : ints)
        EXPECT_EQ(S::intValue(value), expected) << value.toString().toStdString();

    EXPECT_EQ(S::string("   "), std::nullopt);
    EXPECT_EQ(S::string(5), std::nullopt);
    EXPECT_EQ(S::name(QVariantMap{{"Product", "  "}, {"ProductName", " MX Keys "}}), "MX Keys");
    EXPECT_TRUE(S::isBuiltIn(QVariantMap{{"BuiltIn", "YES "}}));
    EXPECT_TRUE(S::isBuiltIn(QVariantMap{{"Built-In", 0}, {"built-in", "true"}}));
    EXPECT_FALSE(S::isBuiltIn(QVariantMap{}));
    EXPECT_TRUE(S::boolValue("y") && S::boolValue(2) && !S::boolValue("no") && !S::boolValue(QVariant()));
    EXPECT_EQ(S::usagePairs(QVariantList{QVariantMap{{"a", 1}}, "x", 3}).size(), 1);
    EXPECT_TRUE(S::usagePairs("x").isEmpty());

    EXPECT_FALSE(S::shouldInclude(QString(""), false, 50));
    EXPECT_FALSE(S::shouldInclude(QString("Mouse"), false, std::nullopt));
    EXPECT_FALSE(S::shouldInclude(QString("Mouse"), true, 50));
    EXPECT_TRUE(S::shouldInclude(QString("Mouse"), false, 0));
}

TEST(PeripheralBatterySupport, KindsOrderAndMenuBarFigure) {
    EXPECT_EQ(peripheralBatteryKindFromRaw("Keyboard"), std::nullopt);
    EXPECT_EQ(peripheralBatteryKindFromRaw(""), std::nullopt);
    EXPECT_EQ(peripheralBatteryKindFromRaw("trackpad"), Kind::trackpad);
    EXPECT_TRUE(kindSortsBefore(Kind::audio, Kind::device) && kindSortsBefore(Kind::mouse, Kind::trackpad));

    const QList<QVariantMap> none;
    const struct {
        QString product;
        std::optional<QString> minor;
        std::optional<qint64> page, usage;
        QList<QVariantMap> pairs;
        Kind kind;
    } cases[] = {
        {"My HEADSET", {}, {}, {}, none, Kind::audio},
        {"Gizmo", {}, 1, 2, none, Kind::mouse},
        {"Gizmo", {}, {}, {}, {QVariantMap{{"DeviceUsagePage", 7}, {"DeviceUsage", 99}}}, Kind::keyboard},
        {"Gizmo", {}, {}, {}, {QVariantMap{{"DeviceUsagePage", 13}}}, Kind::device},
        {"Gizmo", {}, {}, {}, {QVariantMap{{"UsagePage", "13"}, {"Usage", 5}}}, Kind::trackpad},
        {"Keyboard and Mouse", {}, {}, {}, none, Kind::keyboard},
        {"Magic Trackpad", QString("Mouse"), {}, {}, none, Kind::mouse},
        {"Track Pad", {}, {}, {}, none, Kind::trackpad},
        {"Gizmo", {}, {}, {}, none, Kind::device},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S::kind(c.product, c.minor, c.page, c.usage, c.pairs), c.kind) << c.product.toStdString();

    const auto sorted = S::sorted({dev("1", "b", 50, Kind::mouse), dev("2", "A", 50, Kind::mouse),
                                   dev("3", "k", 50, Kind::keyboard), dev("4", "z", 50, Kind::audio),
                                   dev("5", "low", 10, Kind::trackpad)});
    EXPECT_EQ(ids(sorted), (QStringList{"5", "4", "3", "2", "1"}));

    EXPECT_EQ(S::menuBarMetric({}), std::nullopt);
    EXPECT_EQ(S::menuBarMetric({dev("k", "K", 45, Kind::keyboard)}), (S::MenuBarFigure{"KBD", "45%"}));
    EXPECT_EQ(S::menuBarMetric({dev("a", "A", 30, Kind::mouse), dev("b", "B", 20, Kind::audio)}),
              (S::MenuBarFigure{"AUD", "20%+1"}));
    QList<PeripheralBatteryDevice> twelve;
    for (int i = 0; i < 12; ++i)
        twelve << dev(QString::number(i), "D", 12 + i, Kind::device);
    EXPECT_EQ(S::menuBarMetric(twelve), (S::MenuBarFigure{"PER", "12%+9"}));

    EXPECT_FALSE(PeripheralBatteryRefreshPolicy::shouldStartBluetoothRefresh(1e9, 0, 0, true, 300));
    EXPECT_FALSE(PeripheralBatteryRefreshPolicy::shouldStartBluetoothRefresh(459.9, 100, 160, false, 300));
    EXPECT_TRUE(PeripheralBatteryRefreshPolicy::shouldStartBluetoothRefresh(460, 100, 160, false, 300));
    const double never = std::numeric_limits<double>::lowest();
    EXPECT_TRUE(PeripheralBatteryRefreshPolicy::shouldStartBluetoothRefresh(5, never, never, false, 300));
}

TEST(PeripheralBatterySupport, OneEntryPerDeviceLaterReportAndLowerCharge) {
    const auto unique = S::uniqueDevices({dev("x", "Mouse", 70, Kind::mouse), dev("x", "Mouse", 60, Kind::mouse),
                                          dev("y", "mouse", 40, Kind::mouse), dev("z", "Mouse", 30, Kind::keyboard)});
    EXPECT_EQ(unique, (QList<PeripheralBatteryDevice>{dev("z", "Mouse", 30, Kind::keyboard),
                                                      dev("y", "mouse", 40, Kind::mouse)}));
}

TEST(PeripheralBatterySupport, BluetoothReportAndDirectReadings) {
    const QByteArray json = report(QJsonArray{
        QJsonObject{{"Name", "MX Keys"}, {"Address", "AA:01"}, {"Connected", true}, {"Class", 0x540}, {"Percentage", 45}},
        QJsonObject{{"Name", "WH-1000XM4"}, {"Address", "AA:02"}, {"Connected", true}, {"Icon", "audio-headphones"},
                    {"Percentage", "12%"}},
        QJsonObject{{"Name", "Pen"}, {"Connected", true}, {"Percentage", 80}},
        QJsonObject{{"Name", "Controller"}, {"Address", "AA:03"}, {"Connected", true}, {"Class", 0x508}},
        QJsonObject{{"Name", "Old Mouse"}, {"Address", "AA:04"}, {"Connected", false}, {"Percentage", 5}},
        QJsonObject{{"Name", "  "}, {"Address", "AA:05"}, {"Connected", true}, {"Percentage", 5}},
        "not an object"});
    const auto devices = S::bluetoothDevices(json);
    EXPECT_EQ(devices, (QList<PeripheralBatteryDevice>{dev("Bluetooth:AA:02", "WH-1000XM4", 12, Kind::audio),
                                                       dev("Bluetooth:AA:01", "MX Keys", 45, Kind::keyboard),
                                                       dev("BluetoothName:pen", "Pen", 80, Kind::device)}));
    const auto kinds = S::bluetoothKindsByName(json);
    EXPECT_EQ(kinds.value("controller"), Kind::device);
    EXPECT_FALSE(kinds.contains("old mouse"));
    EXPECT_EQ(S::bluetoothMinorType(0x580, std::nullopt), "Mouse");
    EXPECT_EQ(S::bluetoothMinorType(0x240404, std::nullopt), "Headset");
    EXPECT_EQ(S::bluetoothMinorType(std::nullopt, QString("input-keyboard")), "Keyboard");
    for (const QByteArray& odd : {QByteArray(), QByteArray("not json"), QByteArray("[1]"), QByteArray("{\"devices\": 3}")}) {
        EXPECT_TRUE(S::bluetoothDevices(odd).isEmpty());
        EXPECT_TRUE(S::bluetoothKindsByName(odd).isEmpty());
    }

    QHash<QString, Kind> known{{"gamepad x", Kind::mouse}};
    const auto merged = S::mergingBluetoothReadings(
        {{"11", " mx keys ", 10}, {"12", "Gamepad X", 50}, {"13", "Gamepad X", 20}, {"14", "Earbuds", 101}, {"15", " ", 9}},
        devices, known);
    EXPECT_EQ(ids(merged), (QStringList{"Bluetooth:AA:02", "Bluetooth:AA:01", "BluetoothGATT:12", "BluetoothName:pen"}));
    EXPECT_EQ(merged[2].kind, Kind::mouse);

    // The report of BlueZ's objects.
    platform::ManagedObjects objects{
        {"/org/bluez/hci0", {{"org.bluez.Adapter1", {{"Powered", true}}}}},
        {"/org/bluez/hci0/dev_AA_09",
         {{"org.bluez.Device1", {{"Alias", "Desk Keyboard"}, {"Name", "K380"}, {"Address", "AA:09"}, {"Connected", true},
                                 {"Class", uint(0x540)}}},
          {"org.bluez.Battery1", {{"Percentage", uchar(33)}}}}}};
    EXPECT_EQ(S::bluetoothDevices(S::bluetoothReport(objects)),
              (QList<PeripheralBatteryDevice>{dev("Bluetooth:AA:09", "Desk Keyboard", 33, Kind::keyboard)}));
}

TEST(PeripheralBatterySampler, PeripheralPowerSuppliesAndUPowerDevices) {
    testsupport::FakeSystemTree tree;
    const QString hid = "/sys/class/power_supply/hid-34:88:5d:01-battery/";
    tree.write(hid + "type", "Battery\n").write(hid + "scope", "Device\n").write(hid + "capacity", "45\n")
        .write(hid + "model_name", "Keyboard K380\n");
    const QString mouse = "/sys/class/power_supply/hidpp_battery_0/";
    tree.write(mouse + "type", "Battery\n").write(mouse + "scope", "Device\n").write(mouse + "capacity", "70\n")
        .write(mouse + "model_name", "MX Master 3\n").write(mouse + "serial_number", "4082-aa\n");
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n").write("/sys/class/power_supply/BAT0/capacity", "50\n");
    tree.write("/sys/class/power_supply/hid-x/scope", "Device\n").write("/sys/class/power_supply/hid-x/capacity", "9\n");
    EXPECT_EQ(PeripheralBatterySampler::readPowerSupplies(tree.systemRoot()),
              (QList<PeripheralBatteryDevice>{dev("NativePath:hid-34:88:5d:01-battery", "Keyboard K380", 45, Kind::keyboard),
                                              dev("SerialNumber:4082-aa", "MX Master 3", 70, Kind::device)}));

    const QList<QVariantMap> upower{
        {{"Type", 6u}, {"Model", "Keyboard K380"}, {"Percentage", 44.0}, {"NativePath", "hid-34:88:5d:01-battery"}},
        {{"Type", 5u}, {"Model", "MX Master 3"}, {"Percentage", 70.0}, {"Serial", "4082-aa"}},
        {{"Type", 2u}, {"Model", "Laptop battery"}, {"Percentage", 50.0}, {"PowerSupply", true}},
        {{"Type", 1u}, {"Model", "AC"}},
        {{"Type", 17u}, {"Model", "Headset"}, {"Percentage", 12.0}, {"NativePath", "/org/bluez/hci0/dev_AA"}}};
    const auto fromUPower = PeripheralBatterySampler::fromUPower(upower);
    EXPECT_EQ(ids(fromUPower), (QStringList{"NativePath:hid-34:88:5d:01-battery", "SerialNumber:4082-aa",
                                           "NativePath:/org/bluez/hci0/dev_AA"}));
    EXPECT_EQ(fromUPower[1].kind, Kind::mouse);
    // The kernel's and UPower's view of one device are one entry, the later report winning.
    const auto merged = S::uniqueDevices(PeripheralBatterySampler::readPowerSupplies(tree.systemRoot()) + fromUPower);
    EXPECT_EQ(ids(merged), (QStringList{"NativePath:/org/bluez/hci0/dev_AA", "NativePath:hid-34:88:5d:01-battery",
                                       "SerialNumber:4082-aa"}));
    EXPECT_EQ(merged[1].percent, 44);
}

namespace {
// A direct reader that answers with fixed readings when started.
class ScriptedRead final : public PeripheralBluetoothReading {
public:
    ScriptedRead(QList<BluetoothBatteryReading> readings, BluetoothBatteryRead::Completion completion)
        : m_readings(std::move(readings)), m_completion(std::move(completion)) {}
    void start() override { m_completion(m_readings); }
    void cancel() override {}

private:
    QList<BluetoothBatteryReading> m_readings;
    BluetoothBatteryRead::Completion m_completion;
};

struct Parts {
    QList<PeripheralBatteryDevice> fast{dev("SerialNumber:1", "Keyboard", 45, Kind::keyboard)};
    QByteArray report = ::report(QJsonArray{QJsonObject{
        {"Name", "Headset"}, {"Address", "AA:02"}, {"Connected", true}, {"Class", 0x240404}, {"Percentage", 12}}});
    int fastReads = 0;
    int reports = 0;
    double time = 0;

    std::unique_ptr<PeripheralBatterySampler> make() {
        return std::make_unique<PeripheralBatterySampler>(
            [this] {
                ++fastReads;
                return fast;
            },
            [this](const PeripheralBatterySampler::Token&) {
                ++reports;
                return report;
            },
            [](const PeripheralBatterySampler::Token&, BluetoothBatteryRead::Completion completion) {
                return std::make_unique<ScriptedRead>(QList<BluetoothBatteryReading>{{"G1", "Pen", 90}}, std::move(completion));
            },
            [this] { return time; }, platform::SerialQueue::Mode::Inline);
    }
};
} // namespace

TEST(PeripheralBatterySampler, CachesFastReadsAndRefreshesBluetoothEveryFiveMinutes) {
    Parts parts;
    auto sampler = parts.make();
    EXPECT_EQ(sampler->sample(10), PeripheralBatterySample()); // off
    EXPECT_EQ(parts.reports, 0);

    sampler->setEnabled(true);
    parts.time = 11;
    const PeripheralBatterySample first = sampler->sample(10);
    // On an inline queue the refresh has finished before the fast read, so it is in already.
    EXPECT_EQ(ids(first.devices), (QStringList{"Bluetooth:AA:02", "SerialNumber:1", "BluetoothGATT:G1"}));
    EXPECT_EQ(first.observedAt.value("SerialNumber:1"), 10);
    EXPECT_EQ(first.observedAt.value("Bluetooth:AA:02"), 10);
    EXPECT_EQ(parts.reports, 1);
    EXPECT_EQ(parts.fastReads, 1);

    sampler->sample(24.9);
    EXPECT_EQ(parts.fastReads, 1); // within 15 s: the cached sample
    const PeripheralBatterySample later = sampler->sample(25);
    EXPECT_EQ(parts.fastReads, 2);
    EXPECT_EQ(later.observedAt.value("SerialNumber:1"), 25);
    EXPECT_EQ(later.observedAt.value("Bluetooth:AA:02"), 10);

    sampler->sample(310.9); // 300 s after the finish at 11
    EXPECT_EQ(parts.reports, 1);
    sampler->sample(311);
    EXPECT_EQ(parts.reports, 2);

    // Off and on without a refresh running: the Bluetooth devices stay, the spacing holds.
    sampler->setEnabled(false);
    EXPECT_EQ(sampler->sample(312), PeripheralBatterySample());
    sampler->setEnabled(true);
    EXPECT_EQ(sampler->sample(313).devices.size(), 3);
    EXPECT_EQ(parts.reports, 2);
}
