#include "app/services/EnhancedUserInterfaceSuspension.h"
#include "platform/Platform.h"
#include "platform/desktop/SimAccessibilityAttributes.h"

#include <gtest/gtest.h>

using platform::AccessibilityAttributes;
using platform::SimAccessibilityAttributes;

namespace {
const QString attribute = QStringLiteral("AXEnhancedUserInterface");
constexpr pid_t app = 4242;

class EnhancedUserInterfaceSuspensionTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Platform::shared().useAccessibilityAttributes(&sim); }
    void TearDown() override { platform::Platform::shared().useAccessibilityAttributes(nullptr); }
    SimAccessibilityAttributes sim;
};
} // namespace

TEST_F(EnhancedUserInterfaceSuspensionTest, SwitchesOffOnlyWhatIsReallyOnAndGoesOff) {
    struct Case {
        const char* name;
        std::function<void(SimAccessibilityAttributes&)> setUp;
        bool token;
        int writes;
    };
    const Case cases[] = {
        {"on", [](auto& s) { s.setAttribute(app, attribute, true); }, true, 1},
        {"off", [](auto& s) { s.setAttribute(app, attribute, false); }, false, 0},
        {"no such attribute", [](auto& s) { s.setAttribute(app, "AXTitle", "x"); }, false, 0},
        {"present without a value", [](auto& s) { s.setAttribute(app, attribute, QVariant()); }, false, 0},
        {"not a Boolean", [](auto& s) { s.setAttribute(app, attribute, 1); }, false, 0},
        {"reading fails",
         [](auto& s) {
             s.setAttribute(app, attribute, true);
             s.setReadsFail(app, true);
         },
         false, 0},
        {"the application keeps it on",
         [](auto& s) {
             s.setAttribute(app, attribute, true);
             s.setKeepsAttribute(app, attribute, true);
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SimAccessibilityAttributes s;
        platform::Platform::shared().useAccessibilityAttributes(&s);
        c.setUp(s);
        const auto window = s.addWindow(app);
        const auto token = EnhancedUserInterfaceSuspension::suspend(window);
        EXPECT_EQ(token.has_value(), c.token) << c.name;
        ASSERT_EQ(s.writes().size(), c.writes) << c.name;
        if (c.writes) {
            EXPECT_EQ(s.writes()[0].pid, app);
            EXPECT_EQ(s.writes()[0].attribute, attribute);
            EXPECT_EQ(s.writes()[0].value, QVariant(false));
        }
        // An unresponsive application may hold the caller up for 0.35 s at most.
        EXPECT_EQ(s.messagingTimeout(app), std::optional<float>(0.35f)) << c.name;
    }
}

TEST_F(EnhancedUserInterfaceSuspensionTest, NoProcessNoToken) {
    sim.setAttribute(0, attribute, true);
    EXPECT_FALSE(EnhancedUserInterfaceSuspension::suspend(sim.addOrphanElement()));
    EXPECT_FALSE(EnhancedUserInterfaceSuspension::suspend(sim.addWindow(0)));
    EXPECT_TRUE(sim.writes().isEmpty());
}

TEST_F(EnhancedUserInterfaceSuspensionTest, ResumeGivesTheAttributeBackEvenIfTheAppDroppedIt) {
    sim.setAttribute(app, attribute, true);
    const auto token = EnhancedUserInterfaceSuspension::suspend(sim.addWindow(app));
    ASSERT_TRUE(token);
    EXPECT_EQ(sim.processIdentifier(token->application()), app);
    sim.setAttribute(app, attribute, false); // the application's own doing
    token->resume();
    ASSERT_EQ(sim.writes().size(), 2);
    EXPECT_EQ(sim.writes()[1].value, QVariant(true));
    EXPECT_EQ(sim.attributeValue(token->application(), attribute), std::optional<QVariant>(true));
}

TEST(EnhancedUserInterfaceSuspensionOnLinux, IsSimulatedWithNoApplication) {
    platform::Platform platform(platform::Platform::Mode::Native);
    AccessibilityAttributes& service = platform.accessibilityAttributes();
    const auto element = service.applicationElement(1234);
    EXPECT_FALSE(EnhancedUserInterfaceSuspension::suspend(element));
    EXPECT_FALSE(EnhancedUserInterfaceSuspension::suspend(element));
    EXPECT_TRUE(platform.simulatedServices().contains("accessibility attributes"));
}
