#include "windowservices/WindowFocusHistory.h"

#include <gtest/gtest.h>

using Use = WindowFocusHistory::Use;
using Uses = QList<Use>;
using Entry = WindowUseOrder::Entry;

TEST(WindowFocusHistory, AnActivationHoldsTheAppsPlaceUntilItsWindowIsRead) {
    WindowFocusHistory history;
    const QUuid created = history.revision();
    const auto a = history.activate(10);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pid, 10);
    EXPECT_EQ(history.current(), a);
    EXPECT_EQ(history.recent(), Uses{Use::app(*a)});
    EXPECT_NE(history.revision(), created);

    EXPECT_TRUE(history.focus(5, *a));
    EXPECT_EQ(history.recent(), Uses{Use::windowUse(5, a)});
    // A second window of the same activation goes in front of the first.
    EXPECT_TRUE(history.focus(6, *a));
    EXPECT_EQ(history.recent(), (Uses{Use::windowUse(6, a), Use::windowUse(5, a)}));
    // And a window further back comes to the front without a copy.
    EXPECT_TRUE(history.focus(5, *a));
    EXPECT_EQ(history.recent(), (Uses{Use::windowUse(5, a), Use::windowUse(6, a)}));
}

TEST(WindowFocusHistory, ActivatingTheSameAppTwiceLeavesOnePlaceholder) {
    WindowFocusHistory history;
    const auto first = history.activate(10);
    const auto second = history.activate(10);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(history.recent(), Uses{Use::app(*second)});
    // The first request is neither current nor known any more.
    const QUuid revision = history.revision();
    EXPECT_FALSE(history.focus(5, *first));
    EXPECT_EQ(history.recent(), Uses{Use::app(*second)});
    EXPECT_EQ(history.revision(), revision);
}

TEST(WindowFocusHistory, ALateReadLandsWhereItsActivationStood) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    const auto b = history.activate(20);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(history.recent(), (Uses{Use::app(*b), Use::app(*a)}));
    const QUuid before = history.revision();
    EXPECT_TRUE(history.focus(5, *a));
    EXPECT_EQ(history.recent(), (Uses{Use::app(*b), Use::windowUse(5, a)}));
    EXPECT_NE(history.revision(), before);
    EXPECT_EQ(history.current(), b);
}

TEST(WindowFocusHistory, ALateReadOfAWindowAlreadyInFrontIsDroppedWithThePlaceholder) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    const auto b = history.activate(20);
    ASSERT_TRUE(history.focus(5, *b));
    ASSERT_EQ(history.recent(), (Uses{Use::windowUse(5, b), Use::app(*a)}));
    EXPECT_TRUE(history.focus(5, *a));
    EXPECT_EQ(history.recent(), Uses{Use::windowUse(5, b)});
}

TEST(WindowFocusHistory, ActivatingWithoutRecordingLetsTheCurrentActivationGo) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    EXPECT_FALSE(history.activate(99, false));
    EXPECT_FALSE(history.current());
    // The placeholder of the other app keeps its place, with a fresh request nobody holds.
    ASSERT_EQ(history.recent().size(), 1);
    const Use kept = history.recent().first();
    EXPECT_EQ(kept.kind, Use::Kind::app);
    EXPECT_EQ(kept.request->pid, 10);
    EXPECT_NE(kept.request, a);
    EXPECT_FALSE(history.focus(5, *a));
}

TEST(WindowFocusHistory, SwitchedPutsTheChosenWindowFirstAndTheStartWindowBehind) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    history.switched(9, 20, 5);
    const auto current = history.current();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->pid, 20);
    // With a start window the previous activation's placeholder goes.
    EXPECT_EQ(history.recent(), (Uses{Use::windowUse(9, current), Use::windowUse(5)}));

    WindowFocusHistory other;
    other.activate(10);
    other.switched(std::nullopt, 20, std::nullopt);
    ASSERT_EQ(other.recent().size(), 2);
    EXPECT_EQ(other.recent()[0], Use::app(*other.current()));
    // Without one it stays, with a fresh request.
    EXPECT_EQ(other.recent()[1].kind, Use::Kind::app);
    EXPECT_EQ(other.recent()[1].request->pid, 10);
    EXPECT_NE(other.recent()[1].request, a);
}

TEST(WindowFocusHistory, ReconcileNeedsTheCurrentRevisionAndKeepsPlaceholders) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    history.focus(5, *a);
    const auto b = history.activate(20);
    const QUuid stale = QUuid::createUuid();
    history.reconcile({}, stale);
    EXPECT_EQ(history.recent().size(), 2);
    const QUuid revision = history.revision();
    history.reconcile({}, revision);
    EXPECT_EQ(history.recent(), Uses{Use::app(*b)});
    EXPECT_EQ(history.revision(), revision);
}

TEST(WindowFocusHistory, TerminatedCutsLinksAndClearsOnlyItsOwnCurrent) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    history.focus(5, *a);
    const auto b = history.activate(20);
    QUuid revision = history.revision();
    history.terminated(10);
    EXPECT_EQ(history.current(), b);
    EXPECT_NE(history.revision(), revision);
    // The quit app's window stays, unlinked, until a reconcile.
    EXPECT_EQ(history.recent(), (Uses{Use::app(*b), Use::windowUse(5)}));
    revision = history.revision();
    history.terminated(20);
    EXPECT_FALSE(history.current());
    EXPECT_NE(history.revision(), revision);
    EXPECT_EQ(history.recent(), Uses{Use::windowUse(5)});
}

TEST(WindowFocusHistory, NeverHoldsMoreThanItsCapacity) {
    WindowFocusHistory history;
    const auto a = history.activate(10);
    for (platform::WindowID w = 1; w <= 300; ++w)
        history.focus(w, *a);
    ASSERT_EQ(history.recent().size(), WindowFocusHistory::capacity);
    EXPECT_EQ(history.recent().first(), Use::windowUse(300, a));
    EXPECT_EQ(history.recent().last(), Use::windowUse(45, a));
}

TEST(WindowFocusHistory, OrderMovesKnownUsesToTheFrontOfTheBaseline) {
    const QList<Entry> entries{{1, 10}, {2, 20}, {3, 20}, {std::nullopt, 30}, {4, 40}};
    const QList<qsizetype> baseline{0, 1, 2, 3, 4};
    WindowFocusHistory history;
    EXPECT_EQ(history.order(entries, baseline), baseline);

    const auto c = history.activate(40);
    history.focus(4, *c);
    history.activate(20); // its placeholder pulls the best-placed entry of the app forward
    const auto d = history.activate(30);
    history.focus(99, *d); // matches no entry
    EXPECT_EQ(history.order(entries, baseline), (QList<qsizetype>{1, 4, 0, 2, 3}));
    // An app placeholder also matches entries with a window, in baseline order.
    EXPECT_EQ(history.order(entries, {2, 1, 0, 3, 4}), (QList<qsizetype>{2, 4, 1, 0, 3}));
}
