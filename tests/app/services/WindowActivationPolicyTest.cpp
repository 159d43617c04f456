#include "app/services/WindowActivationPolicy.h"

#include <QtCore/QList>
#include <gtest/gtest.h>

// Each test runs in its own process, so the process-wide policy starts fresh in each.

namespace {
// An application whose policy a test sets and whose switches it records.
struct RecordingApplication {
    ActivationPolicy policy = ActivationPolicy::Accessory;
    bool switchesSucceed = true;
    QList<ActivationPolicy> switches;

    void install() {
        WindowActivationPolicy::setApplication({[this] { return policy; },
                                                [this](ActivationPolicy p) {
                                                    switches << p;
                                                    if (switchesSucceed)
                                                        policy = p;
                                                    return switchesSucceed;
                                                }});
    }
};
} // namespace

TEST(WindowActivationRetention, CountsHoldersAndNeverGoesNegative) {
    WindowActivationRetention r;
    EXPECT_FALSE(r.release());
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.retain());
    EXPECT_FALSE(r.retain());
    EXPECT_FALSE(r.release());
    EXPECT_TRUE(r.release());
    EXPECT_EQ(r.count, 0);
}

TEST(WindowActivationPolicy, TheLastOfSeveralHoldsReturnsToAccessory) {
    RecordingApplication app;
    app.install();
    WindowActivationPolicy::retain();
    WindowActivationPolicy::retain();
    EXPECT_EQ(app.policy, ActivationPolicy::Regular);
    EXPECT_EQ(app.switches.size(), 1);
    WindowActivationPolicy::release();
    EXPECT_EQ(app.policy, ActivationPolicy::Regular);
    WindowActivationPolicy::release();
    EXPECT_EQ(app.policy, ActivationPolicy::Accessory);
    EXPECT_FALSE(WindowActivationPolicy::promoted());

    WindowActivationPolicy::release(); // unmatched
    EXPECT_EQ(WindowActivationPolicy::retention().count, 0);
    EXPECT_EQ(app.switches.size(), 2);
}

TEST(WindowActivationPolicy, NeverDemotesAnAppThatWasRegularBefore) {
    RecordingApplication app;
    app.policy = ActivationPolicy::Regular;
    app.install();
    WindowActivationPolicy::retain();
    WindowActivationPolicy::release();
    EXPECT_EQ(app.policy, ActivationPolicy::Regular);
    EXPECT_TRUE(app.switches.isEmpty());
}

TEST(WindowActivationPolicy, AFailedSwitchIsTriedAgainByTheNextHold) {
    RecordingApplication app;
    app.switchesSucceed = false;
    app.install();
    WindowActivationPolicy::retain();
    EXPECT_FALSE(WindowActivationPolicy::promoted());
    app.switchesSucceed = true;
    WindowActivationPolicy::retain();
    EXPECT_TRUE(WindowActivationPolicy::promoted());
    WindowActivationPolicy::release();
    WindowActivationPolicy::release();
    EXPECT_EQ(app.policy, ActivationPolicy::Accessory);
}

TEST(WindowActivationPolicy, TheDefaultApplicationKeepsTheProcessPolicy) {
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Accessory);
    WindowActivationPolicy::retain();
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Regular);
    WindowActivationPolicy::release();
    EXPECT_EQ(WindowActivationPolicy::current(), ActivationPolicy::Accessory);
}
