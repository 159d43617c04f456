#include "app/statusitem/StatusItemPlacementSupport.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/SimUserDefaults.h"

#include <gtest/gtest.h>

namespace S = StatusItemPlacementSupport;

namespace {
// The three keys remembered for one identity.
QStringList remembered(const QString& name) {
    return {"NSStatusItem Visible " + name, "NSStatusItem VisibleCC " + name, "NSStatusItem Preferred Position " + name};
}
void rememberAll(platform::UserDefaults& defaults, const QString& name) {
    for (const QString& key : remembered(name))
        defaults.setValue(key, 1);
}
bool anyRemembered(const platform::UserDefaults& defaults, const QString& name) {
    for (const QString& key : remembered(name))
        if (defaults.isStored(key))
            return true;
    return false;
}
} // namespace

TEST(StatusItemPlacementSupport, AutosaveNamesAndTheStoredGeneration) {
    EXPECT_EQ(S::autosaveName(-5), "QuorvelleMenuBarItem");
    EXPECT_EQ(S::autosaveName(0), "QuorvelleMenuBarItem");
    EXPECT_EQ(S::autosaveName(1), "QuorvelleMenuBarItem.1");
    EXPECT_EQ(S::autosaveName(20000), "QuorvelleMenuBarItem.10000");

    platform::SimUserDefaults defaults;
    const std::pair<QVariant, int> stored[] = {{QVariant(), 0}, {-3, 0}, {99999, 10000}, {3, 3}};
    for (const auto& [value, generation] : stored) {
        defaults.setValue(DefaultsKey::statusItemPlacementGeneration, value);
        EXPECT_EQ(S::placementGeneration(defaults), generation) << value.toString().toStdString();
    }
    EXPECT_EQ(S::mainAutosaveName(defaults), "QuorvelleMenuBarItem.3");
    EXPECT_EQ(S::preferredPositionKey("QuorvelleMenuBarItem.3"), "NSStatusItem Preferred Position QuorvelleMenuBarItem.3");

    rememberAll(defaults, "QuorvelleMenuBarItem.3");
    S::clearRememberedVisibility(defaults);
    EXPECT_FALSE(defaults.isStored("NSStatusItem Visible QuorvelleMenuBarItem.3"));
    EXPECT_FALSE(defaults.isStored("NSStatusItem VisibleCC QuorvelleMenuBarItem.3"));
    EXPECT_TRUE(defaults.isStored("NSStatusItem Preferred Position QuorvelleMenuBarItem.3"));
}

TEST(StatusItemPlacementSupport, ANewIdentityForgetsEveryIdentityUsedSoFar) {
    platform::SimUserDefaults defaults;
    rememberAll(defaults, "QuorvelleMenuBarItem");
    S::bumpPlacementGeneration(defaults);
    EXPECT_EQ(defaults.integerValue(DefaultsKey::statusItemPlacementGeneration), 1);
    EXPECT_FALSE(anyRemembered(defaults, "QuorvelleMenuBarItem"));

    // From 7: the position of generation 3 goes too; identities never used are left alone.
    defaults.setValue(DefaultsKey::statusItemPlacementGeneration, 7);
    for (const char* name : {"QuorvelleMenuBarItem.3", "QuorvelleMenuBarItem.8", "QuorvelleMenuBarItem.9"})
        rememberAll(defaults, name);
    S::bumpPlacementGeneration(defaults);
    EXPECT_EQ(defaults.integerValue(DefaultsKey::statusItemPlacementGeneration), 8);
    EXPECT_FALSE(anyRemembered(defaults, "QuorvelleMenuBarItem.3"));
    EXPECT_FALSE(anyRemembered(defaults, "QuorvelleMenuBarItem.8"));
    EXPECT_TRUE(anyRemembered(defaults, "QuorvelleMenuBarItem.9"));

    // The highest generation wraps around to 1, which starts clean as well.
    defaults.setValue(DefaultsKey::statusItemPlacementGeneration, 10000);
    for (const char* name : {"QuorvelleMenuBarItem.1", "QuorvelleMenuBarItem.5000", "QuorvelleMenuBarItem.10000"})
        rememberAll(defaults, name);
    S::bumpPlacementGeneration(defaults);
    EXPECT_EQ(defaults.integerValue(DefaultsKey::statusItemPlacementGeneration), 1);
    for (const char* name : {"QuorvelleMenuBarItem.1", "QuorvelleMenuBarItem.5000", "QuorvelleMenuBarItem.10000"})
        EXPECT_FALSE(anyRemembered(defaults, name)) << name;
}

TEST(StatusItemPlacementSupport, WaitingForSettlementNeedsGraceASettlingFrameAndNoIcon) {
    struct Case {
        bool onScreen;
        bool settling;
        int grace;
        bool waits;
    } cases[] = {{false, true, 1, true}, {false, true, 0, false}, {true, true, 8, false}, {false, false, 8, false}};
    for (const Case& c : cases)
        EXPECT_EQ(S::shouldKeepWaitingForSettlement(c.onScreen, c.settling, c.grace), c.waits)
            << c.onScreen << c.settling << c.grace;
}
