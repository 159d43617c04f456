#include "settings/SettingsRowLayoutSupport.h"

#include <gtest/gtest.h>

using namespace SettingsRowLayoutSupport;

TEST(SettingsRowLayoutSupport, PickerRowsGoBesideTheTitleThenBelowItThenFallBack) {
    // Title 100 and control 150 need 38 + 100 + 12 + 150 = 300 beside each other.
    EXPECT_EQ(besideWidth(100, 150), 300);
    EXPECT_EQ(choiceRowLayout(300, 100, 150), ChoiceRowLayout::segmentedBeside);
    EXPECT_EQ(choiceRowLayout(299, 100, 150), ChoiceRowLayout::segmentedBelow);
    EXPECT_EQ(choiceRowLayout(188, 100, 150), ChoiceRowLayout::segmentedBelow);
    EXPECT_EQ(choiceRowLayout(187, 100, 150), ChoiceRowLayout::menuBelow);

    EXPECT_EQ(menuRowLayout(300, 100, 150), MenuRowLayout::menuBeside);
    EXPECT_EQ(menuRowLayout(188, 100, 150), MenuRowLayout::menuBelowIndented);
    EXPECT_EQ(menuRowLayout(187, 100, 150), MenuRowLayout::menuBelow);
}
