#include "app/services/ActivationHandoff.h"
#include "platform/core/SimClock.h"

#include <gtest/gtest.h>

TEST(ActivationHandoff, OwnActivationCountsAsHandOffForOneSecond) {
    platform::SimClock clock;
    EXPECT_FALSE(ActivationHandoff::isHandingOff(clock));
    int activated = 0;
    ActivationHandoff::yield(clock, [&] { ++activated; });
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(ActivationHandoff::isHandingOff(clock));
    clock.advance(0.999);
    EXPECT_TRUE(ActivationHandoff::isHandingOff(clock));
    clock.advance(0.001);
    EXPECT_FALSE(ActivationHandoff::isHandingOff(clock));
}
