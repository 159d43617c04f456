#include "platform/desktop/SimSystemKeybindings.h"
#include "shortcuts/SymbolicHotKeys.h"

#include <gtest/gtest.h>

using Value = platform::SystemKeybindings::Value;

TEST(SymbolicHotKeys, ListsIdsWithAKeyInAscendingOrder) {
    platform::SimSystemKeybindings table;
    table.setEntry(98, {0, 48, 0x100000}, true);                 // command-tab
    table.setEntry(1, {0, 0xFFFF, 0x100000}, true);              // no key: left out
    table.setEntry(7, {0, 49, 0x100000 | 0x10000 | 0x200000}, false); // caps lock and device bits dropped
    table.setEntry(60, {0, 122, 0x800000 | 0x40000}, true);      // needs fn
    table.setEntry(3, {0, 20, 0x20000}, true);
    table.setUnreadable(3);                                      // a failing read drops only that id

    const auto live = SymbolicHotKeys::liveEntries(table);
    ASSERT_TRUE(live);
    const QList<LiveSystemShortcut> expected{
        {7, GlobalShortcut(49, GlobalShortcutModifiers::command), false, false},
        {60, GlobalShortcut(122, GlobalShortcutModifiers::control), true, true},
        {98, GlobalShortcut(48, GlobalShortcutModifiers::command), true, false},
    };
    EXPECT_EQ(*live, expected);

    const auto some = SymbolicHotKeys::entries(table, {98, 7, 600, 1});
    ASSERT_TRUE(some);
    ASSERT_EQ(some->size(), 2);
    EXPECT_EQ(some->at(0).id, 7);
    EXPECT_EQ(some->at(1).id, 98);
}

TEST(SymbolicHotKeys, AnUnreadableTableIsAbsentAnEmptyOneIsEmpty) {
    platform::SimSystemKeybindings table;
    EXPECT_EQ(SymbolicHotKeys::liveEntries(table), QList<LiveSystemShortcut>{});
    EXPECT_EQ(SymbolicHotKeys::entries(table, {}), QList<LiveSystemShortcut>{});
    table.setReadable(false);
    EXPECT_FALSE(SymbolicHotKeys::liveEntries(table));
    EXPECT_FALSE(SymbolicHotKeys::entries(table, {}));
}

TEST(GlobalShortcutModifiers, EventFlagsKeepOnlyTheFourModifiers) {
    const auto all = GlobalShortcutModifiers::control | GlobalShortcutModifiers::option |
                     GlobalShortcutModifiers::shift | GlobalShortcutModifiers::command;
    EXPECT_EQ(all.cgFlags(), 0x1E0000u);
    EXPECT_EQ(GlobalShortcutModifiers::fromCGFlags(0x1E0000 | 0x10000 | 0x800000), all);
    EXPECT_EQ(GlobalShortcutModifiers::fromCGFlags(0x80000), GlobalShortcutModifiers::option);
}
