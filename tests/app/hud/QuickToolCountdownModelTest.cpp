#include "app/hud/QuickToolCountdownModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(QuickToolCountdownModel, RingDrainsLinearlyAndGuardsBadInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double elapsed;
        double duration;
        double progress;
    } cases[] = {
        {0, 0.92, 1},   {-1, 0.92, 1},  {0.46, 0.92, 0.5}, {0.92, 0.92, 0}, {5, 0.92, 0},
        {1, 2, 0.5},    {nan, 0.92, 0}, {inf, 0.92, 0},    {0.5, 0, 0},     {0.5, -1, 0},
        {0.5, inf, 0},  {0.5, nan, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(QuickToolCountdownModel::ringProgress(c.elapsed, c.duration), c.progress, 1e-12)
            << c.elapsed << " of " << c.duration;
    }
    EXPECT_NEAR(QuickToolCountdownModel::ringProgress(0.23), 0.75, 1e-12);
}
