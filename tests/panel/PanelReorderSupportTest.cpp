#include "panel/PanelReorderSupport.h"

#include <gtest/gtest.h>

using PanelReorderSupport::Move;

TEST(PanelReorderSupport, TheDraggedRowTakesThePlaceOfTheRowItEnters) {
    const QStringList five{"a", "b", "c", "d", "e"};
    const struct {
        const char* dragged;
        const char* target;
        std::optional<QStringList> expected;
    } cases[] = {
        {"c", "a", QStringList{"c", "a", "b", "d", "e"}}, // third over first: first place
        {"a", "c", QStringList{"b", "c", "a", "d", "e"}}, // first over third: third place
        {"e", "d", QStringList{"a", "b", "c", "e", "d"}},
        {"c", "c", std::nullopt}, // itself
        {"x", "a", std::nullopt}, // a row of another list
        {"a", "x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PanelReorderSupport::moved(five, QString(c.dragged), QString(c.target)), c.expected)
            << c.dragged << " over " << c.target;
}

TEST(PanelReorderSupport, ASingleMoveIsRecognisedSoRowsMoveInsteadOfBeingRebuilt) {
    const QStringList before{"a", "b", "c", "d"};
    EXPECT_EQ(PanelReorderSupport::singleMove(before, {"b", "c", "a", "d"}), Move({0, 2}));
    EXPECT_EQ(PanelReorderSupport::singleMove(before, {"d", "a", "b", "c"}), Move({3, 0}));
    EXPECT_EQ(PanelReorderSupport::singleMove(before, {"a", "c", "b", "d"}), Move({1, 2}));
    EXPECT_EQ(PanelReorderSupport::singleMove(before, before), std::nullopt);
    EXPECT_EQ(PanelReorderSupport::singleMove(before, {"b", "a", "d", "c"}), std::nullopt);
    EXPECT_EQ(PanelReorderSupport::singleMove(before, {"a", "b", "c"}), std::nullopt);
}
