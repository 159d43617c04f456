#include "RegisteredDefaults.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "monitor/MenuBarAllowanceSupport.h"
#include "monitor/MenuBarMetric.h"
#include "monitor/MenuBarSpacingSupport.h"
#include "monitor/MenuBarStyles.h"
#include "monitor/MenuBarUsageBarSupport.h"
#include "platform/settings/PlistCodec.h"

#include <gtest/gtest.h>
#include <limits>

using M = MenuBarMetric;
namespace Catalogue = MenuBarMetricSupport;

namespace {

QString raws(const QList<MenuBarMetric>& metrics) {
    QStringList out;
    for (const M m : metrics)
        out << Catalogue::rawValue(m);
    return out.join(',');
}

const Catalogue::Hardware everything{.internalBattery = true, .fanTelemetry = true};

} // namespace

TEST(MenuBarMetric, RawValuesOrderAndDetailKinds) {
    for (const M m : Catalogue::allCases)
        EXPECT_EQ(Catalogue::fromRaw(Catalogue::rawValue(m)), m);
    EXPECT_FALSE(Catalogue::fromRaw("temperature"));
    EXPECT_EQ(Catalogue::rawValue(M::diskUsage), "diskUsage");
    EXPECT_EQ(Catalogue::defaultsKey(M::cpuTemperature), "menuBarCPUTemperature");
    const struct {
        M metric;
        MetricDetailKind kind;
    } details[] = {
        {M::cpuTemperature, MetricDetailKind::cpu},     {M::gpuTemperature, MetricDetailKind::gpu},
        {M::memory, MetricDetailKind::memory},          {M::network, MetricDetailKind::network},
        {M::diskActivity, MetricDetailKind::disk},      {M::peripheralBattery, MetricDetailKind::battery},
        {M::batteryTemperature, MetricDetailKind::battery}, {M::batteryTime, MetricDetailKind::power},
        {M::power, MetricDetailKind::power},            {M::fanSpeed, MetricDetailKind::fan},
        {M::connectedDevices, MetricDetailKind::connectedDevices},
    };
    for (const auto& row : details)
        EXPECT_EQ(Catalogue::detailKind(row.metric), row.kind) << Catalogue::rawValue(row.metric).toStdString();
}

TEST(MenuBarMetric, StoredOrderIsSanitized) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    const QString defaultOrder = "cpu,cpuTemperature,gpu,gpuTemperature,memory,battery,batteryTime,"
                                 "batteryTemperature,peripheralBattery,network,diskUsage,diskActivity,"
                                 "connectedDevices,power,fanSpeed";
    EXPECT_EQ(raws(Catalogue::order(defaults)), defaultOrder);
    Catalogue::setOrder({}, defaults);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::menuBarMetricOrder), QString(""));
    EXPECT_EQ(raws(Catalogue::order(defaults)), defaultOrder);

    defaults.setValue(DefaultsKey::menuBarMetricOrder, "network,bogus,memory,cpu");
    const QList<MenuBarMetric> order = Catalogue::order(defaults);
    ASSERT_EQ(order.size(), 15);
    EXPECT_EQ(raws(order.mid(0, 3)), "network,memory,cpu");

    Catalogue::setOrder({M::fanSpeed, M::cpu}, defaults);
    EXPECT_EQ(defaults.stringValue(DefaultsKey::menuBarMetricOrder), QString("fanSpeed,cpu"));
    EXPECT_EQ(raws(Catalogue::order(defaults).mid(0, 2)), "fanSpeed,cpu");
}

TEST(MenuBarMetric, EnabledNeedsSwitchFeatureAndHardware) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    EXPECT_TRUE(Catalogue::enabled(defaults, everything).isEmpty());
    EXPECT_FALSE(Catalogue::anyEnabled(defaults, everything));
    for (const char* key : {"menuBarCPU", "menuBarBattery", "menuBarFanSpeed", "menuBarNetwork"})
        defaults.setValue(key, true);
    defaults.setValue(availabilityKey(AppFeature::fanControl), true);
    defaults.setValue(DefaultsKey::menuBarMetricOrder, "network,fanSpeed,battery,cpu");

    const struct {
        Catalogue::Hardware hardware;
        bool networkInstalled;
        const char* expected;
    } cases[] = {
        {everything, true, "network,fanSpeed,battery,cpu"},
        {{.internalBattery = false, .fanTelemetry = true}, true, "network,fanSpeed,cpu"},
        {{.internalBattery = true, .fanTelemetry = false}, true, "network,battery,cpu"},
        {everything, false, "fanSpeed,battery,cpu"},
    };
    for (const auto& row : cases) {
        defaults.setValue(availabilityKey(AppFeature::monitorNetwork), row.networkInstalled);
        EXPECT_EQ(raws(Catalogue::enabled(defaults, row.hardware)), row.expected);
        EXPECT_TRUE(Catalogue::anyEnabled(defaults, row.hardware));
    }
    // The switches stay as the user set them.
    EXPECT_TRUE(defaults.boolValue("menuBarBattery"));

    defaults.setValue("menuBarCPU", false);
    defaults.setValue("menuBarNetwork", false);
    EXPECT_FALSE(Catalogue::anyEnabled(defaults, {.internalBattery = false, .fanTelemetry = false}));
}

TEST(MenuBarStyles, StoredTextsReadThroughTheirSanitizers) {
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    EXPECT_EQ(MenuBarStyles::currentPreset(defaults), MenuBarPreset::dense);
    EXPECT_EQ(MenuBarStyles::currentMemoryStyle(defaults), MemoryMenuBarStyle::percent);
    EXPECT_EQ(MenuBarStyles::currentMemoryMetric(defaults), MonitorMemoryMetric::used);
    EXPECT_EQ(MenuBarStyles::currentLabelStyle(defaults), MenuBarLabelStyle::compact);
    EXPECT_EQ(MenuBarStyles::currentSpacing(defaults), MenuBarMetricSpacing::compact);
    EXPECT_EQ(MenuBarStyles::currentAppearance(defaults), MenuBarMetricAppearance::values);

    defaults.setValue(DefaultsKey::menuBarPreset, "readable");
    EXPECT_EQ(MenuBarStyles::currentPreset(defaults), MenuBarPreset::dense);
    defaults.setValue(DefaultsKey::menuBarMemoryStyle, "Dot");
    EXPECT_EQ(MenuBarStyles::currentMemoryStyle(defaults), MemoryMenuBarStyle::percent);
    defaults.setValue(DefaultsKey::menuBarMemoryStyle, "both");
    EXPECT_EQ(MenuBarStyles::currentMemoryStyle(defaults), MemoryMenuBarStyle::both);
    defaults.setValue(DefaultsKey::monitorMemoryMetric, "app");
    EXPECT_EQ(MenuBarStyles::currentMemoryMetric(defaults), MonitorMemoryMetric::app);
    defaults.setValue(DefaultsKey::menuBarMetricSpacing, "standard");
    EXPECT_EQ(MenuBarStyles::currentSpacing(defaults), MenuBarMetricSpacing::standard);
    defaults.setValue(DefaultsKey::menuBarMetricSpacing, "wide");
    EXPECT_EQ(MenuBarStyles::currentSpacing(defaults), MenuBarMetricSpacing::compact);
    defaults.setValue(DefaultsKey::menuBarMetricAppearance, "bars");
    EXPECT_EQ(MenuBarStyles::currentAppearance(defaults), MenuBarMetricAppearance::bars);

    EXPECT_TRUE(MenuBarStyles::showsDot(MemoryMenuBarStyle::dot));
    EXPECT_TRUE(MenuBarStyles::showsDot(MemoryMenuBarStyle::both));
    EXPECT_FALSE(MenuBarStyles::showsDot(MemoryMenuBarStyle::percent));

    SystemSnapshot snapshot;
    snapshot.memoryUsed = 8;
    snapshot.memoryAppUsed = 5;
    snapshot.memoryHistory = {0.5};
    snapshot.memoryAppHistory = {0.3};
    EXPECT_EQ(MenuBarStyles::memoryValue(MonitorMemoryMetric::used, snapshot), 8u);
    EXPECT_EQ(MenuBarStyles::memoryValue(MonitorMemoryMetric::app, snapshot), 5u);
    EXPECT_EQ(MenuBarStyles::memoryHistory(MonitorMemoryMetric::app, snapshot), QList<double>{0.3});
}

TEST(MenuBarUsageBarSupport, ThresholdsAndLevels) {
    using L = MenuBarUsageBarSupport::Level;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        qint64 medium, high;
        int clampedMedium, clampedHigh;
        double fraction;
        L level;
    } cases[] = {
        {70, 90, 70, 90, 0.69, L::normal},  {70, 90, 70, 90, 0.70, L::elevated}, {70, 90, 70, 90, 0.90, L::critical},
        {95, 90, 95, 96, 0.95, L::elevated}, {95, 90, 95, 96, 0.96, L::critical}, {0, 0, 1, 2, 0.0, L::normal},
        {0, 0, 1, 2, 0.01, L::elevated},     {150, 100, 99, 100, 1.7, L::critical}, {70, 90, 70, 90, nan, L::normal},
        {70, 90, 70, 90, -0.5, L::normal},
    };
    for (const auto& row : cases) {
        const auto t = MenuBarUsageBarSupport::thresholds(row.medium, row.high);
        EXPECT_EQ(t.medium, row.clampedMedium);
        EXPECT_EQ(t.high, row.clampedHigh);
        EXPECT_EQ(MenuBarUsageBarSupport::level(row.fraction, row.medium, row.high), row.level)
            << row.medium << "/" << row.high << " at " << row.fraction;
    }
    // Absent stored thresholds read 0, which clamps to 1 and 2.
    platform::SimUserDefaults bare;
    EXPECT_EQ(MenuBarUsageBarSupport::currentLevel(0.015, bare), L::elevated);
    RegisteredDefaults registered;
    platform::SimUserDefaults& defaults = registered.store;
    EXPECT_EQ(MenuBarUsageBarSupport::currentLevel(0.75, defaults), L::elevated);
}

TEST(MenuBarUsageBarSupport, ColourTexts) {
    namespace U = MenuBarUsageBarSupport;
    EXPECT_EQ(U::normalizedColorHex(" #ff453a\n"), QString("#FF453A"));
    EXPECT_EQ(U::normalizedColorHex("64d2ff"), QString("#64D2FF"));
    for (const char* bad : {"#FF453", "#GG0000", "##FF453A", "", "#FF453A0"})
        EXPECT_FALSE(U::normalizedColorHex(bad)) << bad;
    EXPECT_EQ(U::sanitizedColorHex(QString("nope"), "#ffd60a"), "#FFD60A");
    EXPECT_EQ(U::sanitizedColorHex(std::nullopt, "nope"), "#64D2FF");

    const U::RGB red = U::rgb(QString("#FF8000"), U::defaultNormalColor);
    EXPECT_DOUBLE_EQ(red.red, 1.0);
    EXPECT_DOUBLE_EQ(red.green, 128 / 255.0);
    EXPECT_DOUBLE_EQ(red.blue, 0.0);

    EXPECT_EQ(U::hex(1, 0.5, -1), "#FF8000");
    EXPECT_EQ(U::hex(std::numeric_limits<double>::infinity(), 2, 0.1), "#00FF1A");

    RegisteredDefaults registered;

    platform::SimUserDefaults& defaults = registered.store;
    EXPECT_EQ(U::currentColorHex(U::Level::critical, defaults), "#FF453A");
    defaults.setValue(DefaultsKey::menuBarUsageBarCriticalColor, " #00ff00 ");
    EXPECT_EQ(U::currentColorHex(U::Level::critical, defaults), "#00FF00");
    defaults.setValue(DefaultsKey::menuBarUsageBarCriticalColor, "green");
    EXPECT_EQ(U::currentColorHex(U::Level::critical, defaults), "#FF453A");
    EXPECT_EQ(defaults.stringValue(DefaultsKey::menuBarUsageBarCriticalColor), QString("green"));
}

TEST(MenuBarUsageBarSupport, FillAndFractions) {
    namespace U = MenuBarUsageBarSupport;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(U::fillLevel(1.7, 15), 15);
    EXPECT_EQ(U::fillLevel(-0.1, 15), 0);
    EXPECT_EQ(U::fillLevel(nan, 15), 0);
    EXPECT_EQ(U::fillLevel(0.5, 15), 8);
    EXPECT_EQ(U::fillLevel(0.5, 0), 0);
    EXPECT_EQ(U::clampedFraction(nan), 0);
    EXPECT_EQ(U::clampedFraction(1.2), 1);
    EXPECT_FALSE(U::memoryFraction(5, 0));
    EXPECT_FALSE(U::memoryFraction(std::nullopt, 8));
    EXPECT_EQ(U::memoryFraction(9, 8), 1.0);
    EXPECT_EQ(U::memoryFraction(2, 8), 0.25);
}

TEST(MenuBarSpacingSupport, GlueAndReserves) {
    namespace S = MenuBarSpacingSupport;
    EXPECT_EQ(S::blockGlue(false, MenuBarMetricSpacing::standard), " ");
    EXPECT_EQ(S::blockGlue(true, MenuBarMetricSpacing::standard), "  ");
    EXPECT_EQ(S::blockGlue(false, MenuBarMetricSpacing::compact), QString(QChar(0x200A)));
    EXPECT_EQ(S::blockGlue(true, MenuBarMetricSpacing::compact), " ");

    const struct {
        const char* value;
        int minimum;
        const char* reserve;
    } matched[] = {{"7%", 3, "888%"}, {"1.2K", 2, "8.8K"}, {"...", 3, "..."}, {"", 2, ""}, {"12% 45°", 2, "88% 88°"}};
    for (const auto& row : matched)
        EXPECT_EQ(S::digitMatchedReserve(QString::fromUtf8(row.value), row.minimum), QString::fromUtf8(row.reserve));

    S::ReserveMarks marks;
    EXPECT_EQ(S::compactReserve("CPU", "5%", marks), "88%");
    EXPECT_EQ(S::compactReserve("CPU", "100%", marks), "888%");
    EXPECT_EQ(S::compactReserve("CPU", "7%", marks), "888%");
    EXPECT_EQ(S::compactReserve("GPU", "7%", marks), "88%") << "each label keeps its own mark";
}

TEST(MenuBarSpacingSupport, HideRules) {
    namespace S = MenuBarSpacingSupport;
    // option, separate, metrics shown / items shown, title length, forced
    const struct {
        bool option, separate;
        int shown, length;
        bool forced, hidesIcon, hidesMain;
    } cases[] = {
        {true, false, 1, 5, false, true, false},  {false, false, 1, 5, false, false, false},
        {true, true, 1, 5, false, false, false},  {true, false, 0, 5, false, false, false},
        {true, false, 1, 0, false, false, false}, {true, false, 1, 5, true, false, false},
        {true, true, 2, 0, false, false, true},   {true, true, 0, 0, false, false, false},
        {true, true, 2, 0, true, false, false},   {false, true, 2, 0, false, false, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(S::shouldHideStatusIcon(row.option, row.separate, row.shown > 0, row.length, row.forced),
                  row.hidesIcon);
        EXPECT_EQ(S::shouldHideMainStatusItem(row.option, row.separate, row.shown, row.length, row.forced),
                  row.hidesMain);
    }
    EXPECT_TRUE(S::keepsMetricStatusItem(true, false, 9));
    EXPECT_TRUE(S::keepsMetricStatusItem(false, true, 4));
    EXPECT_FALSE(S::keepsMetricStatusItem(false, true, 5));
    EXPECT_FALSE(S::keepsMetricStatusItem(false, false, 0));

    RegisteredDefaults registered;

    platform::SimUserDefaults& defaults = registered.store;
    defaults.setValue(DefaultsKey::notchHidesMenuBarIcon, true);
    defaults.setValue(availabilityKey(AppFeature::notch), true);
    defaults.setValue(DefaultsKey::notchEnabled, true);
    EXPECT_TRUE(S::islandHidesStatusIcon(defaults, false));
    EXPECT_FALSE(S::islandHidesStatusIcon(defaults, true));
    defaults.setValue(DefaultsKey::notchEnabled, false);
    EXPECT_FALSE(S::islandHidesStatusIcon(defaults, false));
}

TEST(MenuBarAllowanceSupport, DecodesTheRecordAndAnswersUnknownHere) {
    namespace A = MenuBarAllowanceSupport;
    const auto entry = [](const QVariant& id, const QVariant& allowed) {
        QVariantMap map{{"location", QVariantMap{{"bundle", QVariantMap{{"_0", id}}}}}};
        if (allowed.isValid())
            map.insert("isAllowed", allowed);
        return QVariant(map);
    };
    const QVariantList entries{QVariant("junk"), entry("com.other", true), entry("com.quorvelle.utils", false),
                               entry("com.quorvelle.utils", true)};
    const QByteArray inner = platform::PlistCodec::encodeXml(entries).value();
    const QByteArray file =
        platform::PlistCodec::encodeXml(QVariantMap{{"trackedApplications", inner}}).value();
    EXPECT_EQ(A::allowance("com.quorvelle.utils", file), A::Allowance::disallowed);
    EXPECT_EQ(A::allowance("com.other", file), A::Allowance::allowed);
    EXPECT_EQ(A::allowance("com.missing", file), A::Allowance::unknown);
    EXPECT_EQ(A::allowance("a", QVariantList{entry("a", "yes")}), A::Allowance::unknown);
    EXPECT_EQ(A::allowance("a", QByteArray("not a plist")), A::Allowance::unknown);
    EXPECT_EQ(A::allowance("a", platform::PlistCodec::encodeXml(QVariantMap{{"trackedApplications", "text"}}).value()),
              A::Allowance::unknown);
    EXPECT_EQ(A::currentAllowance(QString("com.quorvelle.utils")), A::Allowance::unknown);
    EXPECT_EQ(A::currentAllowance(std::nullopt), A::Allowance::unknown);
}
