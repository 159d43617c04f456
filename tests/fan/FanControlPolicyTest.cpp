#include "fan/FanControlPolicy.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(FanControlPolicy, FanCountFromTheCountKey) {
    const struct {
        double value;
        std::optional<int> expected;
    } cases[] = {{1, 1}, {8, 8}, {2.0009, 2}, {1.9991, 2}, {2.002, std::nullopt}, {0, std::nullopt},
                 {9, std::nullopt}, {-1, std::nullopt}, {std::nan(""), std::nullopt},
                 {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(FanControlPolicy::fanCount(c.value), c.expected) << c.value;
}

TEST(FanControlPolicy, ReadingsAreTrustedOnlyWhenEveryFanAnswersPlausibly) {
    using R = QList<std::optional<double>>;
    EXPECT_EQ(FanControlPolicy::telemetryReadings(2, R{1200, 0}), QList<double>({1200, 0}));
    EXPECT_EQ(FanControlPolicy::telemetryReadings(1, R{20000}), QList<double>({20000}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(2, R{1200}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(1, R{1200, 900}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(2, R{1200, std::nullopt}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(1, R{20001}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(1, R{-1}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(1, R{std::nan("")}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(0, R{}));
    EXPECT_FALSE(FanControlPolicy::telemetryReadings(9, R(9, 1000.0)));
}

TEST(FanControlPolicy, MenuBarValue) {
    EXPECT_EQ(FanControlPolicy::menuBarValue({1199.5, 1350.2}), QStringLiteral("1200/1350"));
    EXPECT_EQ(FanControlPolicy::menuBarValue({0}), QStringLiteral("0"));
    EXPECT_FALSE(FanControlPolicy::menuBarValue({}));
    EXPECT_FALSE(FanControlPolicy::menuBarValue({1200, -3}));
    EXPECT_FALSE(FanControlPolicy::menuBarValue({1200, 20001}));
    EXPECT_FALSE(FanControlPolicy::menuBarValue({std::numeric_limits<double>::infinity()}));
}
