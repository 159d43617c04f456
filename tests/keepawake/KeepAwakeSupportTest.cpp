#include "LocalZone.h"
#include "keepawake/KeepAwakeAutomationSupport.h"
#include "keepawake/LidDimmingSupport.h"

#include <QtCore/QTimeZone>
#include <gtest/gtest.h>

using namespace KeepAwakeAutomationSupport;
using Condition = KeepAwakeAutomationCondition;
using Conditions = KeepAwakeAutomationConditions;

using keepawaketest::LocalZone;
using keepawaketest::local;

TEST(KeepAwakeAutomationSupport, ConditionsAndTheDecisionTable) {
    EXPECT_FALSE(hasExternalDisplay({}));
    EXPECT_FALSE(hasExternalDisplay({true}));
    EXPECT_TRUE(hasExternalDisplay({true, false}));
    EXPECT_FALSE(selectedAppsAreRunning({}, {"a"}));
    EXPECT_FALSE(selectedAppsAreRunning({"Org.App"}, {"org.app"}));
    EXPECT_TRUE(selectedAppsAreRunning({"x", "org.app"}, {"org.app"}));

    EXPECT_EQ(matchingConditions(true, true, true, false, false, true), Conditions{Condition::externalDisplay});
    EXPECT_EQ(enabledConditions(false, true, true, false), Conditions{Condition::power});
    EXPECT_EQ(enabledConditions(true, false, true, true), (Conditions{Condition::externalDisplay, Condition::runningApps}));

    const Conditions both{Condition::externalDisplay, Condition::power};
    const Conditions display{Condition::externalDisplay};
    EXPECT_FALSE(conditionsSatisfied({}, both, false));
    EXPECT_TRUE(conditionsSatisfied(display, both, false));
    EXPECT_FALSE(conditionsSatisfied(display, both, true));
    EXPECT_TRUE(conditionsSatisfied(both, both, true));

    struct Row {
        bool available, sessionActive, automatic;
        Conditions matching;
        Action expected;
    };
    const Row rows[] = {
        {true, false, false, display, Action::activate},   {true, true, false, display, Action::none},
        {true, true, true, display, Action::none},         {true, true, true, {}, Action::deactivate},
        {true, true, false, {}, Action::none},             {false, true, true, display, Action::deactivate},
        {false, false, false, display, Action::none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(action(row.available, row.matching, both, false, row.sessionActive, row.automatic), row.expected);
}

TEST(KeepAwakeAutomationSupport, EndTimesResolveToTheNextOccurrenceAcrossDaylightSaving) {
    LocalZone berlin("Europe/Berlin");
    struct Row {
        const char* name;
        QDateTime now;
        QDateTime picked;
        QDateTime expected;
    };
    const Row rows[] = {
        {"later today", local(2026, 6, 10, 14, 5, 30), local(2001, 1, 15, 14, 6), local(2026, 6, 10, 14, 6)},
        {"the current minute is tomorrow", local(2026, 6, 10, 14, 5, 30), local(2001, 1, 15, 14, 5), local(2026, 6, 11, 14, 5)},
        {"passed is tomorrow", local(2026, 6, 10, 22, 0), local(2001, 1, 15, 21, 30), local(2026, 6, 11, 21, 30)},
        {"seconds are dropped", local(2026, 6, 10, 9, 0), local(2001, 1, 15, 10, 30, 45), local(2026, 6, 10, 10, 30)},
        // Spring forward on 29 March 2026 at 02:00: a 23-hour day.
        {"tomorrow over the gap", local(2026, 3, 28, 22, 0), local(2001, 1, 15, 21, 30), local(2026, 3, 29, 21, 30)},
        {"a skipped time", local(2026, 3, 29, 1, 0), local(2001, 1, 15, 2, 30), local(2026, 3, 29, 3, 0)},
        // Fall back on 25 October 2026 at 03:00: 02:30 happens twice, the first one counts.
        {"a repeated time", local(2026, 10, 25, 1, 0), local(2001, 1, 15, 2, 30),
         QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QDateTime resolved = resolvedUntilDate(row.picked, row.now.toUTC());
        EXPECT_EQ(resolved.toUTC(), row.expected.toUTC()) << resolved.toLocalTime().toString(Qt::ISODate).toStdString();
        EXPECT_GT(resolved, row.now);
    }
}

TEST(KeepAwakeAutomationSupport, LidSleepIsAllowedOnlyWhenNoAssertionThatAppliesOnLidCloseIsOn) {
    const auto assertion = [](QVariantMap map) { return QList<QVariantMap>{map}; };
    EXPECT_FALSE(lidSleepIsAllowed(std::nullopt, QList<QVariantMap>{}));
    EXPECT_FALSE(lidSleepIsAllowed(false, QList<QVariantMap>{}));
    EXPECT_FALSE(lidSleepIsAllowed(true, std::nullopt));
    EXPECT_TRUE(lidSleepIsAllowed(true, QList<QVariantMap>{}));
    EXPECT_TRUE(lidSleepIsAllowed(true, assertion({})));
    EXPECT_TRUE(lidSleepIsAllowed(
        true, assertion({{"AssertType", "PreventUserIdleSystemSleep"}, {"AppliesOnLidClose", true}, {"AssertLevel", 255}})));
    EXPECT_FALSE(lidSleepIsAllowed(
        true, assertion({{"AssertType", "PreventSystemSleep"}, {"AppliesOnLidClose", true}, {"AssertLevel", 255}})));
    EXPECT_TRUE(lidSleepIsAllowed(
        true, assertion({{"AssertType", "PreventSystemSleep"}, {"AppliesOnLidClose", true}, {"AssertLevel", 0}})));
    EXPECT_FALSE(lidSleepIsAllowed(true, assertion({{"ProcessingHotPlug", true}})));
    EXPECT_TRUE(lidSleepIsAllowed(true, assertion({{"AssertType", "DisplayWake"}, {"AssertLevel", 255}})));

    // The desktop's locks: one that blocks the lid switch keeps a closed machine awake; an idle
    // lock or a delay does not.
    using Inhibitor = platform::PowerManagement::Inhibitor;
    const auto locks = [](QList<Inhibitor> list) { return assertionsFrom(std::optional<QList<Inhibitor>>(list)); };
    EXPECT_TRUE(lidSleepIsAllowed(true, locks({{"idle", "Quorvelle", "x", "block", 1000, 1}, {"sleep", "x", "y", "delay", 0, 2}})));
    EXPECT_FALSE(lidSleepIsAllowed(true, locks({{"shutdown:sleep", "x", "y", "block", 0, 2}})));
    EXPECT_FALSE(lidSleepIsAllowed(true, locks({{"handle-lid-switch", "gnome-settings-daemon", "y", "block", 1000, 3}})));
    EXPECT_FALSE(assertionsFrom(std::nullopt));
}

TEST(KeepAwakeAutomationSupport, TheJiggleTargetStaysTwoPointsInsideItsDisplay) {
    const QList<QRectF> displays{QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1920, 1080)};
    struct Row {
        QPointF location;
        std::optional<QPointF> target;
    };
    const Row rows[] = {
        {QPointF(100, 100), QPointF(101, 100)},
        {QPointF(1440, 500), QPointF(1437, 500)}, // the shared edge belongs to the first display
        {QPointF(3360, 1080), QPointF(3357, 1078)},
        {QPointF(0, 0), QPointF(3, 2)},
        {QPointF(-1, 10), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(jiggleTarget(row.location, displays), row.target);
    // A display too small to move in.
    EXPECT_EQ(jiggleTarget(QPointF(1, 1), {QRectF(0, 0, 4, 4)}), std::nullopt);
    EXPECT_TRUE(isNearJiggleTarget(QPointF(12, 8), QPointF(10, 10)));
    EXPECT_FALSE(isNearJiggleTarget(QPointF(13, 10), QPointF(10, 10)));
}

TEST(LidDimmingSupport, DimsOnlyALitPanelAndRestoresOnlyAKeptLevel) {
    using LidDimmingSupport::Action;
    EXPECT_EQ(LidDimmingSupport::lidClosed(std::nullopt), Action::none());
    EXPECT_EQ(LidDimmingSupport::lidClosed(0.0), Action::none());
    EXPECT_EQ(LidDimmingSupport::lidClosed(0.0001), Action::dim(0.0001));
    EXPECT_EQ(LidDimmingSupport::restoring(std::nullopt), Action::none());
    EXPECT_EQ(LidDimmingSupport::restoring(0.5), Action::restore(0.5));
}
