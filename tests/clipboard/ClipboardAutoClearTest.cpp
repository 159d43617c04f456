#include "TestEnvironment.h"
#include "clipboard/ClipboardAutoClearService.h"
#include "clipboard/ClipboardHistoryService.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/core/SimClock.h"
#include "platform/pasteboard/SimPasteboard.h"
#include "platform/session/SimSessionActivity.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

using platform::Pasteboard;

TEST(ClipboardAutoClearSupport, Decisions) {
    using D = ClipboardAutoClearDecision;
    struct Case {
        qint64 count, last, lastCleared;
        double since;
        D decision;
    };
    const Case cases[] = {
        {4, 3, -1, 100, D::noteChange}, // a new change restarts the wait
        {3, 3, 3, 100, D::wait},        // our own clear is not cleared again
        {3, 3, -1, 20, D::clear},       // exactly the delay
        {3, 3, -1, 19.9, D::wait},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardAutoClearSupport::decide(c.count, c.last, c.lastCleared, 1000, 1000 + c.since, 20), c.decision)
            << c.count << " " << c.since;
    EXPECT_TRUE(ClipboardAutoClearSupport::clearIsAuthorized(2, 2, true, true));
    EXPECT_FALSE(ClipboardAutoClearSupport::clearIsAuthorized(1, 2, true, true));
    EXPECT_FALSE(ClipboardAutoClearSupport::clearIsAuthorized(2, 2, false, true));
    EXPECT_FALSE(ClipboardAutoClearSupport::clearIsAuthorized(2, 2, true, false));
}

TEST(ClipboardAutoClear, ClearsAfterTheDelayAtSleepAndAtLockWithoutARecord) {
    platform::SimUserDefaults defaults;
    defaults.registerDefaults(Defaults::registeredDefaults());
    defaults.setValue(DefaultsKey::clipboardHistoryEnabled, true);
    defaults.setValue(DefaultsKey::clipboardAutoClearOnDelay, true);
    defaults.setValue(DefaultsKey::clipboardAutoClearDelay, 5);
    defaults.setValue(DefaultsKey::clipboardAutoClearOnScreenLock, true);
    defaults.setValue(DefaultsKey::clipboardAutoClearOnSleep, true);
    platform::SimClock clock;
    platform::SimPasteboard board;
    platform::GeneralPasteboardAccess access{board};
    platform::SimSessionActivity session;
    ClipboardHistoryService history({defaults, clock, access,
                                     QDir(testsupport::temporaryHome()).filePath(QStringLiteral("data/app")),
                                     [] { return true; }});
    ClipboardAutoClearService autoClear({defaults, clock, access, session, [] { return true; }, [&history](qint64 count) {
                                             history.ignoreNextChange(count);
                                             history.pasteboardWasCleared();
                                         }});
    const auto settle = [&] {
        ASSERT_TRUE(access.waitUntilIdle(10000));
        testsupport::drainMainQueue();
    };
    const auto seconds = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1);
            settle();
        }
    };
    history.syncWithPreferences();
    autoClear.syncWithPreferences();
    settle();

    board.copyFromOther({{Pasteboard::utf8Text, "copied"}});
    seconds(3);
    ASSERT_EQ(history.entries().size(), 1);
    EXPECT_TRUE(history.latestPasteboardEntry());
    EXPECT_FALSE(board.contents().isEmpty()) << "not before the delay";
    seconds(4);
    EXPECT_TRUE(board.contents().isEmpty());
    const qint64 clearedAt = board.changeCount();
    EXPECT_EQ(autoClear.lastClearedChangeCount(), clearedAt);
    EXPECT_EQ(history.lastChangeCount(), clearedAt) << "the history ignores our clear";
    EXPECT_FALSE(history.latestPasteboardEntry());
    seconds(10);
    EXPECT_EQ(board.changeCount(), clearedAt) << "an empty clipboard is not cleared again";

    for (const auto& trigger : std::vector<std::function<void()>>{[&] { session.setLocked(true); },
                                                                  [&] { session.sleep(); }}) {
        session.setLocked(false);
        board.copyFromOther({{Pasteboard::utf8Text, "before the lock"}});
        seconds(1);
        trigger();
        settle();
        EXPECT_TRUE(board.contents().isEmpty());
    }
    EXPECT_EQ(history.entries().size(), 2);

    // Switched off: nothing is cleared any more.
    defaults.setValue(DefaultsKey::clipboardAutoClearOnDelay, false);
    defaults.setValue(DefaultsKey::clipboardAutoClearOnScreenLock, false);
    autoClear.syncWithPreferences();
    session.setLocked(false);
    board.copyFromOther({{Pasteboard::utf8Text, "kept"}});
    session.setLocked(true);
    seconds(10);
    EXPECT_FALSE(autoClear.isTiming());
    EXPECT_FALSE(board.contents().isEmpty());
}
