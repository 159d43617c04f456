#include "fan/TemperatureSensorSelector.h"

#include "FakeSystemTree.h"

#include <gtest/gtest.h>

namespace {

using P = CPUTemperaturePlatform;
namespace TS = TemperatureSensorSelector;

TEST(TemperatureSensorSelectorTest, FamilyFromBrandString) {
    const std::pair<std::optional<QString>, P> cases[] = {
        {QStringLiteral("Apple M1"), P::appleM1Family},
        {QStringLiteral("Apple M2 Pro"), P::appleM2Family},
        {QStringLiteral("Apple M3 Max"), P::appleM3Family},
        {QStringLiteral("Apple M4"), P::appleM4Family},
        {QStringLiteral("  Apple M5 Max\n"), P::appleM5Family},
        {QStringLiteral("Apple M6"), P::unmappedAppleSilicon},
        {QStringLiteral("Apple M10"), P::unmappedAppleSilicon},
        {QStringLiteral("Apple M"), P::unmappedAppleSilicon},
        {QStringLiteral("Apple M0"), P::unmappedAppleSilicon},
        {QStringLiteral("Apple A18 Pro"), P::generic},
        {QStringLiteral("Intel(R) Core(TM) i7-1260P"), P::generic},
        {QString(), P::generic},
        {std::nullopt, P::generic},
    };
    for (const auto& [brand, family] : cases)
        EXPECT_EQ(TS::platform(brand), family) << qPrintable(brand.value_or(QStringLiteral("<absent>")));
}

TEST(TemperatureSensorSelectorTest, CurrentFamilyFromTheProcessorModelName) {
    testsupport::FakeSystemTree tree;
    EXPECT_EQ(TS::currentPlatform(tree.systemRoot()), P::generic);
    tree.write("/proc/cpuinfo", "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Apple M2 Pro\n\n"
                                "processor\t: 1\nmodel name\t: Intel(R) Xeon(R)\n");
    EXPECT_EQ(TS::currentPlatform(tree.systemRoot()), P::appleM2Family);
}

TEST(TemperatureSensorSelectorTest, KeyRulesPerFamily) {
    EXPECT_TRUE(TS::hasCPUCoreSet(P::appleM1Family));
    EXPECT_TRUE(TS::hasCPUCoreSet(P::appleM5Family));
    EXPECT_FALSE(TS::hasCPUCoreSet(P::unmappedAppleSilicon));
    EXPECT_FALSE(TS::hasCPUCoreSet(P::generic));

    EXPECT_TRUE(TS::isCPUCoreKey(QStringLiteral("Tp0T"), P::appleM1Family));
    EXPECT_FALSE(TS::isCPUCoreKey(QStringLiteral("Tp0T"), P::appleM2Family));
    EXPECT_FALSE(TS::isCPUCoreKey(QStringLiteral("tp0T"), P::appleM1Family));
    EXPECT_TRUE(TS::isCPUCoreKey(QStringLiteral("Tf4E"), P::appleM3Family));
    EXPECT_TRUE(TS::isCPUCoreKey(QStringLiteral("Tp0y"), P::appleM5Family));
    EXPECT_FALSE(TS::isCPUCoreKey(QStringLiteral("Tp01"), P::generic));

    EXPECT_TRUE(TS::isCPUTemperatureKey(QStringLiteral("Tf09"), P::appleM3Family));
    EXPECT_FALSE(TS::isCPUTemperatureKey(QStringLiteral("Tf09"), P::appleM4Family));
    for (const P family : {P::appleM1Family, P::appleM3Family, P::unmappedAppleSilicon, P::generic}) {
        EXPECT_TRUE(TS::isCPUTemperatureKey(QStringLiteral("Tp01"), family));
        EXPECT_TRUE(TS::isCPUTemperatureKey(QStringLiteral("Te05"), family));
        EXPECT_FALSE(TS::isCPUTemperatureKey(QStringLiteral("Tg05"), family));
        EXPECT_FALSE(TS::isCPUTemperatureKey(QStringLiteral("TB0T"), family));
    }
}

TEST(TemperatureSensorSelectorTest, DisplayedTemperaturePrefersCoreKeysWithinThePlausibleRange) {
    using Readings = QList<QPair<QString, double>>;
    const Readings mixed = {{"Tp01", 52}, {"Tp02", 70}, {"Tp05", 125}, {"Tp09", 9.9}};
    EXPECT_EQ(TS::displayedCPUTemperature(mixed, P::appleM1Family), 52);
    EXPECT_EQ(TS::displayedCPUTemperature(mixed, P::generic), 70);
    EXPECT_EQ(TS::displayedCPUTemperature({{"Tp02", 40}, {"Te99", 10}}, P::appleM1Family), 40);
    EXPECT_EQ(TS::displayedCPUTemperature({{"Tp01", 10}}, P::appleM1Family), 10);
    EXPECT_EQ(TS::displayedCPUTemperature({{"Tp01", 125}, {"Tp05", 9.9}}, P::appleM1Family), std::nullopt);
    EXPECT_EQ(TS::displayedCPUTemperature({}, P::generic), std::nullopt);
}

TEST(TemperatureSensorSelectorTest, StabilisationBridgesFourMissesWithinMaxAge) {
    std::optional<CachedSensorReading> cache;
    const double maxAge = 30;
    EXPECT_EQ(TS::stabilizedTemperature(45, cache, 0, maxAge, 10), 45);
    EXPECT_EQ(cache, (CachedSensorReading{45, 0, 0}));
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 1, maxAge, 10), 45);
    EXPECT_EQ(TS::stabilizedTemperature(8, cache, 2, maxAge, 10), 45); // below the minimum: a miss
    EXPECT_EQ(TS::stabilizedTemperature(125, cache, 3, maxAge, 10), 45);
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 4, maxAge, 10), 45);
    EXPECT_EQ(cache->missedSamples, 4);
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 5, maxAge, 10), std::nullopt);
    EXPECT_EQ(cache, std::nullopt);
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 6, maxAge, 10), std::nullopt);

    EXPECT_EQ(TS::stabilizedTemperature(50, cache, 10, maxAge, 10), 50);
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 40, maxAge, 10), 50);
    EXPECT_EQ(TS::stabilizedTemperature(std::nullopt, cache, 40.5, maxAge, 10), std::nullopt); // too old

    // The battery's bound: strictly above 1.
    std::optional<CachedSensorReading> battery;
    EXPECT_EQ(TS::stabilizedTemperature(1, battery, 0, maxAge, 1), std::nullopt);
    EXPECT_EQ(TS::stabilizedTemperature(1.5, battery, 0, maxAge, 1), 1.5);
}

} // namespace
