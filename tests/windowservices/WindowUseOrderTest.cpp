#include "windowservices/WindowUseOrder.h"

#include <gtest/gtest.h>

using Entry = WindowUseOrder::Entry;
using Ids = QList<platform::WindowID>;
using Pids = QList<qint32>;
using Positions = QList<qsizetype>;

namespace {
Entry window(platform::WindowID id, qint32 pid) { return {id, pid}; }
Entry app(qint32 pid) { return {std::nullopt, pid}; }
} // namespace

struct OrderCase {
    const char* name;
    QList<Entry> entries;
    Ids windowHistory;
    Pids appHistory;
    Ids frontToBack;
    Positions expected;
};

class WindowUseOrderSort : public testing::TestWithParam<OrderCase> {};

TEST_P(WindowUseOrderSort, PutsEntriesInUseOrder) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(WindowUseOrder::order(c.entries, c.windowHistory, c.appHistory, c.frontToBack), c.expected);
    QList<Entry> expectedEntries;
    for (qsizetype i : c.expected)
        expectedEntries.append(c.entries[i]);
    EXPECT_EQ(WindowUseOrder::ordered(c.entries, c.windowHistory, c.appHistory, c.frontToBack), expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowUseOrderSort,
    testing::Values(
        OrderCase{"NoHistoryKeepsTheGivenOrder", {window(1, 10), app(20), window(2, 30)}, {}, {}, {}, {0, 1, 2}},
        OrderCase{"SameUsedWindowTwiceKeepsGivenOrder", {window(5, 1), window(9, 2), window(5, 3)}, {9, 5}, {}, {},
                  {1, 0, 2}},
        // An app entry of the most recent app sorts before a never-used window of an older app,
        // but after every used window.
        OrderCase{"AppEntryAfterUsedWindowsBeforeOlderApps",
                  {window(7, 2), app(1), window(4, 3)},
                  {4},
                  {1, 2},
                  {},
                  {2, 1, 0}},
        // The screen order only decides between entries of the same app rank, also unranked ones.
        OrderCase{"ScreenOrderOnlyWithinEqualAppRank",
                  {window(1, 5), window(2, 6), window(3, 6), window(4, 8), window(5, 9)},
                  {},
                  {6},
                  {5, 4, 3, 2, 1},
                  {2, 1, 4, 3, 0}},
        OrderCase{"WindowlessEntryIsUnrankedOnScreen", {app(6), window(2, 6)}, {}, {6}, {2}, {1, 0}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(WindowUseOrder, PromotesAWindowAndPutsThePreviousOneBehindIt) {
    EXPECT_EQ(WindowUseOrder::promoting(7, 7, Ids{3, 7, 5}, 256), (Ids{7, 3, 5}));
    EXPECT_EQ(WindowUseOrder::promoting(7, 3, Ids{5, 3, 9}, 256), (Ids{7, 3, 5, 9}));
    EXPECT_EQ(WindowUseOrder::promoting(7, std::nullopt, Ids{5, 7, 7}, 256), (Ids{7, 5}));
    EXPECT_EQ(WindowUseOrder::promoting(7, 3, Ids{5, 3, 9}, 0), Ids{});
}

TEST(WindowUseOrder, TargetFormOfASwitch) {
    Ids longHistory;
    for (platform::WindowID id = 1; id <= 300; ++id)
        longHistory.append(id);
    // Neither given: the history as it is, not even cut to the limit.
    EXPECT_EQ(WindowUseOrder::promoting(std::optional<platform::WindowID>(), std::nullopt, longHistory, 256),
              longHistory);
    EXPECT_EQ(WindowUseOrder::promoting(std::optional<platform::WindowID>(), 9, Ids{5, 9, 2}, 256), (Ids{9, 5, 2}));
    EXPECT_EQ(WindowUseOrder::promoting(std::optional<platform::WindowID>(4), 9, Ids{5, 9, 2}, 256),
              (Ids{4, 9, 5, 2}));
}

TEST(WindowUseOrder, PromotingIntoAFullHistoryDropsTheOldest) {
    Ids windows;
    Pids apps;
    for (int i = 1; i <= 256; ++i) {
        windows.append(static_cast<platform::WindowID>(i));
        apps.append(i);
    }
    const Ids promoted = WindowUseOrder::promoting(1000, std::nullopt, windows, WindowUseOrder::limit);
    ASSERT_EQ(promoted.size(), 256);
    EXPECT_EQ(promoted.first(), 1000u);
    EXPECT_EQ(promoted.last(), 255u);
    const Pids promotedApps = WindowUseOrder::promoting(1000, apps, WindowUseOrder::limit);
    ASSERT_EQ(promotedApps.size(), 256);
    EXPECT_EQ(promotedApps.first(), 1000);
    EXPECT_EQ(promotedApps.last(), 255);
    EXPECT_EQ(WindowUseOrder::promoting(3, Pids{1, 3, 2}, 256), (Pids{3, 1, 2}));
}

TEST(WindowUseOrder, ReconcilesAgainstWhatExistsAndFillsFromTheScreen) {
    EXPECT_EQ(WindowUseOrder::reconciled(Ids{4, 2, 9}, {2, 9, 11, 12}, Ids{12, 2, 11}, 256), (Ids{2, 9, 12, 11}));
    EXPECT_EQ(WindowUseOrder::reconciled(Ids{4, 2, 9}, {}, Ids{12, 2, 11}, 256), Ids{});
    EXPECT_EQ(WindowUseOrder::reconciled(Ids{4, 2, 9}, {2, 9, 11, 12}, Ids{12, 2, 11}, 3), (Ids{2, 9, 12}));
    EXPECT_EQ(WindowUseOrder::reconciled(Pids{40, 20}, {20, 30}, Pids{30, 20, 30}, 256), (Pids{20, 30}));
    EXPECT_EQ(WindowUseOrder::reconciled(Pids{40, 20}, {20, 30}, Pids{30}, 0), Pids{});
}
