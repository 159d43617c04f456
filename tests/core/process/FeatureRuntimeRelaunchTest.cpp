#include "core/features/FeatureRuntime.h"

#include "TestEnvironment.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(FeatureRuntime, RelaunchEndsTheApplicationOnlyWhenTheChildStarted) {
    const QString lock = testsupport::temporaryHome() + QStringLiteral("/instance.lock");
    int terminations = 0;
    auto setup = [&](const QString& waiter) {
        return FeatureRuntime::RelaunchSetup{QStringLiteral("/bin/true"), lock, waiter,
                                             DetachedProcess::defaultWaitLimitSeconds, [&] { ++terminations; }};
    };

    FeatureRuntime failing(setup(testsupport::temporaryHome() + QStringLiteral("/no-waiter")));
    const auto failed = failing.relaunchApp();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().code, ENOENT);
    EXPECT_EQ(terminations, 0);

    FeatureRuntime working(setup(QStringLiteral(QUORVELLE_RELAUNCH_WAITER)));
    EXPECT_TRUE(working.relaunchApp());
    EXPECT_EQ(terminations, 1);
}

} // namespace
