#include "platform/windows/SimWindowSystem.h"
#include "windowservices/SpaceHopSupport.h"
#include "windowservices/SpaceWindowBridge.h"

#include <gtest/gtest.h>

using platform::WindowInfo;
using Spaces = QList<quint64>;

namespace {
WindowInfo window(platform::WindowID id, std::optional<quint32> desktop, bool hidden = false) {
    WindowInfo w;
    w.id = id;
    w.pid = 100;
    w.desktop = desktop;
    w.states.hidden = hidden;
    return w;
}
} // namespace

TEST(SpaceHopSupport, SpacePredicates) {
    using namespace SpaceHopSupport;
    EXPECT_TRUE(isParkedOnHiddenSpace({3}, {1}));
    EXPECT_FALSE(isParkedOnHiddenSpace({3, 1}, {1}));
    EXPECT_FALSE(isParkedOnHiddenSpace({}, {1}));
    EXPECT_FALSE(isParkedOnHiddenSpace({3}, {}));
    EXPECT_TRUE(isOnFullscreenSpace({2, 5}, {5}));
    EXPECT_FALSE(isOnFullscreenSpace({}, {5}));
    EXPECT_EQ(firstStage(true), FirstStage::moveASpace);
    EXPECT_EQ(firstStage(false), FirstStage::waitForActivationTravel);
}

TEST(SpaceHopSupport, CountsTheStepsToTheTargetsSpace) {
    QList<quint64> many;
    for (quint64 s = 1; s <= 20; ++s)
        many.append(s);
    const QList<Spaces> perDisplay{{1, 2, 3, 4}, {10, 11, 12}};
    struct Case {
        QList<Spaces> displays;
        QSet<quint64> visible;
        quint64 target;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {perDisplay, {3, 10}, 1, -2},
        {perDisplay, {1, 10}, 4, 3},
        {perDisplay, {1, 11}, 12, 1},
        {perDisplay, {1, 10}, 1, std::nullopt},  // shown already
        {perDisplay, {1, 10}, 99, std::nullopt}, // on no display
        {perDisplay, {10}, 2, std::nullopt},     // its display shows nothing
        {{many}, {1}, 17, 16},
        {{many}, {1}, 18, std::nullopt}, // 17 away is too far
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpaceHopSupport::arrowSteps(c.displays, c.visible, c.target), c.expected) << c.target;
}

TEST(SpaceWindowBridge, DesktopsAreTheSpacesOfOneDisplay) {
    platform::SimWindowSystem sim;
    sim.setDesktopCount(4);
    sim.setCurrentDesktop(1);
    sim.addWindow(window(1, 0));
    sim.addWindow(window(2, 1));
    sim.addWindow(window(3, WindowInfo::allDesktops));
    sim.addWindow(window(4, std::nullopt));
    sim.addWindow(window(5, 3, true));
    SpaceWindowBridge bridge(sim);

    ASSERT_TRUE(bridge.canResolveSpaces());
    const auto topology = bridge.topology();
    ASSERT_TRUE(topology);
    ASSERT_EQ(topology->displays.size(), 1);
    EXPECT_FALSE(topology->displays.first().displayID);
    EXPECT_EQ(topology->orderedSpacesPerDisplay(), QList<Spaces>{(Spaces{1, 2, 3, 4})});
    EXPECT_EQ(topology->visibleSpaces(), QSet<quint64>{2});
    EXPECT_TRUE(topology->fullscreenSpaces().isEmpty());
    EXPECT_FALSE(topology->isFullscreen(0, false));
    EXPECT_EQ(bridge.visibleSpace({5000, -300}), 2u);

    EXPECT_EQ(bridge.spaces(1), Spaces{1});
    EXPECT_EQ(bridge.spaces(3), (Spaces{1, 2, 3, 4}));
    EXPECT_TRUE(bridge.spaces(4).isEmpty());
    EXPECT_TRUE(bridge.spaces(99).isEmpty());
    EXPECT_TRUE(bridge.isParkedOnHiddenSpace(1));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(2));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(3));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(4));  // no Space reported: never hidden
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(99)); // unknown window
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(1, QSet<quint64>{1}));
    EXPECT_EQ(bridge.isWindowOrderedIn(1), true);
    EXPECT_EQ(bridge.isWindowOrderedIn(5), false);
    EXPECT_EQ(bridge.isWindowOrderedIn(99), std::nullopt);
}

TEST(SpaceWindowBridge, FullscreenTestHonoursSeparateSpaces) {
    SpaceWindowBridge::Topology topology;
    topology.displays = {{1u, {1, 2}, {2}, 2}, {std::nullopt, {3, 4}, {4}, 3}};
    EXPECT_TRUE(topology.isFullscreen(1, true));
    EXPECT_TRUE(topology.isFullscreen(7, false));
    topology.displays[0].currentSpace = 1;
    EXPECT_FALSE(topology.isFullscreen(1, true));
    topology.displays[1].currentSpace = 4;
    EXPECT_FALSE(topology.isFullscreen(1, true)); // another display's full-screen Space
    EXPECT_TRUE(topology.isFullscreen(1, false));
    EXPECT_EQ(topology.fullscreenSpaces(), (QSet<quint64>{2, 4}));
}

TEST(SpaceWindowBridge, MovesWindowsAndStepsBetweenDesktops) {
    platform::SimWindowSystem sim;
    sim.setDesktopCount(3);
    sim.setCurrentDesktop(0);
    sim.addWindow(window(1, 2));
    SpaceWindowBridge bridge(sim);

    EXPECT_FALSE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::left));
    EXPECT_TRUE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::right));
    EXPECT_EQ(sim.desktops().current, 1);
    const auto steps = SpaceHopSupport::arrowSteps(bridge.topology()->orderedSpacesPerDisplay(),
                                                   bridge.topology()->visibleSpaces(), bridge.spaces(1).first());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::right));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(1));
    EXPECT_FALSE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::right));

    sim.setCurrentDesktop(0);
    EXPECT_TRUE(bridge.moveToVisibleSpace(1, {0, 0}));
    EXPECT_EQ(bridge.spaces(1), Spaces{1});
    const int requests = sim.requestCount();
    EXPECT_TRUE(bridge.moveToVisibleSpace(1, {0, 0})); // already there: nothing asked of the window manager
    EXPECT_EQ(sim.requestCount(), requests);

    sim.setAvailable(false);
    EXPECT_FALSE(bridge.canResolveSpaces());
    EXPECT_FALSE(bridge.topology());
    EXPECT_FALSE(bridge.moveToVisibleSpace(1, {0, 0}));
    EXPECT_FALSE(bridge.stepSpace(SpaceWindowBridge::SpaceDirection::left));
    EXPECT_FALSE(bridge.isParkedOnHiddenSpace(1));
}
