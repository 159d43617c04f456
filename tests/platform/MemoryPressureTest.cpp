#include "FakeSystemTree.h"
#include "platform/core/LinuxMemoryPressure.h"
#include "platform/core/SimMemoryPressure.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

TEST(MemoryPressure, WithoutStallInformationNoWarningEverComes) {
    testsupport::FakeSystemTree tree;
    platform::LinuxMemoryPressure pressure(platform::SystemRoot(tree.root()));
    EXPECT_FALSE(pressure.isWatching());

    platform::SimMemoryPressure silent(false);
    QSignalSpy silentSpy(&silent, &platform::MemoryPressure::critical);
    silent.raiseCritical();
    EXPECT_EQ(silentSpy.count(), 0);
    platform::SimMemoryPressure sim;
    QSignalSpy spy(&sim, &platform::MemoryPressure::critical);
    sim.raiseCritical();
    EXPECT_EQ(spy.count(), 1);
}
