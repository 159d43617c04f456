#include "SettingsTestSupport.h"
#include "settings/SettingsRouter.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace {

using P = SettingsPage;
using A = SettingsSectionAnchor;

const SettingsRouter::PageTest everyPage = [](SettingsPage) { return true; };

struct RouterTest : ::testing::Test {
    SettingsRouter router;

    void expectHistory(const QList<FeatureSettingsDestination>& visits, int index) {
        EXPECT_EQ(router.historyDestinations(), visits);
        EXPECT_EQ(router.historyIndex(), index);
    }
};

TEST_F(RouterTest, AFreshRouterShowsGeneralWithNowhereToGo) {
    EXPECT_EQ(router.page(), P::general);
    EXPECT_EQ(router.destination(), at(P::general));
    expectHistory({at(P::general)}, 0);
    EXPECT_FALSE(router.canGoBack(everyPage));
    EXPECT_FALSE(router.canGoForward(everyPage));
    EXPECT_FALSE(router.pendingDestinationRequest());
    EXPECT_FALSE(router.requestID().isNull());
}

// Each step is a request (or a page write) and the history it leaves.
struct Step {
    FeatureSettingsDestination destination;
    bool replacingVisit = false;
    bool writesPage = false;
    QList<FeatureSettingsDestination> history;
    int index;
};

TEST_F(RouterTest, RequestsRecordOneVisitPerPageAndOnlyGeneralAndEnergySectionsAddVisits) {
    const Step steps[] = {
        {at(P::mouse, A::smoothScroll), false, false, {at(P::general), at(P::mouse, A::smoothScroll)}, 1},
        // Another section of the mouse page rewrites the visit.
        {at(P::mouse, A::middleClick), false, false, {at(P::general), at(P::mouse, A::middleClick)}, 1},
        // Energy sections are visits of their own; the same one again is not.
        {at(P::energy, A::keepAwake), false, false,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake)}, 2},
        {at(P::energy, A::brightness), false, false,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::brightness)}, 3},
        {at(P::energy, A::brightness), false, false,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::brightness)}, 3},
        // Replacing on the shown page never adds a visit; on another page it still records one.
        {at(P::energy, A::bluetoothSleep), true, false,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::bluetoothSleep)}, 3},
        {at(P::dock), true, false,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::bluetoothSleep),
          at(P::dock)},
         4},
        // Writing the page records a visit without a request; the shown page changes nothing.
        {at(P::about), false, true,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::bluetoothSleep),
          at(P::dock), at(P::about)},
         5},
        {at(P::about), false, true,
         {at(P::general), at(P::mouse, A::middleClick), at(P::energy, A::keepAwake), at(P::energy, A::bluetoothSleep),
          at(P::dock), at(P::about)},
         5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::PrintToString(step.destination));
        if (step.writesPage)
            router.setPage(step.destination.page);
        else
            router.request(step.destination, std::nullopt, std::nullopt, step.replacingVisit);
        EXPECT_EQ(router.page(), step.destination.page);
        EXPECT_EQ(router.destination(), step.destination);
        expectHistory(step.history, step.index);
    }
}

TEST_F(RouterTest, ARequestLeavesOnePendingRequestWhoseIdIsTheRequestId) {
    QSignalSpy requests(&router, &SettingsRouter::requestIDChanged);
    const QUuid before = router.requestID();
    router.request(at(P::features), AppFeature::shelf);
    ASSERT_TRUE(router.pendingDestinationRequest());
    ASSERT_TRUE(router.pendingFeatureTarget());
    EXPECT_NE(router.requestID(), before);
    EXPECT_EQ(router.pendingDestinationRequest()->id, router.requestID());
    EXPECT_EQ(router.pendingDestinationRequest()->destination, at(P::features));
    EXPECT_EQ(router.pendingFeatureTarget()->id, router.requestID());
    EXPECT_EQ(router.pendingFeatureTarget()->feature, AppFeature::shelf);

    // The same place again is a new request; without a target the older target goes.
    const QUuid first = router.requestID();
    router.request(at(P::features));
    EXPECT_NE(router.requestID(), first);
    EXPECT_FALSE(router.pendingFeatureTarget());
    EXPECT_EQ(requests.count(), 2);

    // A late consumer with the older id clears nothing; the right id clears its request only.
    router.consumeDestinationRequest(first);
    EXPECT_TRUE(router.pendingDestinationRequest());
    router.request(at(P::features), AppFeature::cleaner);
    router.consumeDestinationRequest(router.requestID());
    EXPECT_FALSE(router.pendingDestinationRequest());
    EXPECT_TRUE(router.pendingFeatureTarget());
    router.consumeFeatureTarget(router.requestID());
    EXPECT_FALSE(router.pendingFeatureTarget());
}

TEST_F(RouterTest, ObserversOfTheRequestIdFindTheNewRequestInPlace) {
    std::optional<SettingsDestinationRequest> seen;
    QObject::connect(&router, &SettingsRouter::requestIDChanged, [&] { seen = router.pendingDestinationRequest(); });
    router.request(at(P::mouse, A::smoothScroll));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->id, router.requestID());
    // A change of page drops what was not consumed.
    router.setPage(P::dock);
    EXPECT_FALSE(router.pendingDestinationRequest());
}

TEST_F(RouterTest, TheSidebarFeatureIsKeptOnlyWhenItLeadsExactlyThere) {
    router.request(at(P::mouse, A::scrollDirection), std::nullopt, AppFeature::scrollHorizontal);
    EXPECT_EQ(router.sidebarFeature(), AppFeature::scrollHorizontal);
    router.request(at(P::mouse), std::nullopt, AppFeature::middleClick);
    EXPECT_EQ(router.sidebarFeature(), std::nullopt);
}

TEST_F(RouterTest, BackAndForwardReplayVisitsAndSkipHiddenPages) {
    router.request(at(P::mouse, A::scrollDirection), std::nullopt, AppFeature::scrollHorizontal);
    router.request(at(P::dock));
    router.request(at(P::about));
    router.setCleanerTool(QStringLiteral("whatsApp"));
    router.setNotchPage(NotchPage::music);

    // A plain page change keeps what the cleaner and island pages are to show.
    router.setPage(P::support);
    EXPECT_EQ(router.cleanerTool(), QStringLiteral("whatsApp"));
    expectHistory({at(P::general), at(P::mouse, A::scrollDirection), at(P::dock), at(P::about), at(P::support)}, 4);

    const auto dockHidden = [](SettingsPage page) { return page != P::dock; };
    router.goBack(dockHidden);
    EXPECT_EQ(router.destination(), at(P::about));
    EXPECT_FALSE(router.cleanerTool());
    EXPECT_FALSE(router.notchPage());
    router.goBack(dockHidden);
    EXPECT_EQ(router.destination(), at(P::mouse, A::scrollDirection));
    EXPECT_EQ(router.sidebarFeature(), AppFeature::scrollHorizontal);
    EXPECT_EQ(router.historyIndex(), 1);
    // Replaying records nothing: the history is as it was.
    EXPECT_EQ(router.historyDestinations().size(), 5);
    // Going back replays as a request: the page finds its section to show.
    ASSERT_TRUE(router.pendingDestinationRequest());
    EXPECT_EQ(router.pendingDestinationRequest()->destination, at(P::mouse, A::scrollDirection));

    EXPECT_TRUE(router.canGoForward(dockHidden));
    router.goForward(dockHidden);
    EXPECT_EQ(router.destination(), at(P::about));

    // A new visit after going back drops the visits ahead.
    router.goBack(everyPage);
    router.goBack(everyPage);
    EXPECT_EQ(router.historyIndex(), 1);
    router.request(at(P::shelf));
    expectHistory({at(P::general), at(P::mouse, A::scrollDirection), at(P::shelf)}, 2);
    EXPECT_FALSE(router.canGoForward(everyPage));

    // Nothing earlier is visible: back is not possible and changes nothing.
    const auto onlyShelf = [](SettingsPage page) { return page == P::shelf; };
    EXPECT_FALSE(router.canGoBack(onlyShelf));
    router.goBack(onlyShelf);
    EXPECT_EQ(router.destination(), at(P::shelf));
    EXPECT_EQ(router.historyIndex(), 2);
}

TEST_F(RouterTest, TheHistoryKeepsTheLatestVisitsUpToItsLimit) {
    const P pages[] = {P::dock, P::shelf, P::about};
    for (int visit = 0; visit < SettingsRouter::historyLimit + 5; ++visit)
        router.request(at(pages[visit % 3]));
    const auto history = router.historyDestinations();
    ASSERT_EQ(history.size(), SettingsRouter::historyLimit);
    EXPECT_EQ(router.historyIndex(), SettingsRouter::historyLimit - 1);
    // The oldest visits went: general and the first five requests.
    EXPECT_EQ(history.first(), at(pages[5 % 3]));
    EXPECT_EQ(history.last(), at(pages[(SettingsRouter::historyLimit + 4) % 3]));
    // Back still walks the kept visits to the oldest one.
    for (int step = 1; step < SettingsRouter::historyLimit; ++step)
        router.goBack(everyPage);
    EXPECT_EQ(router.historyIndex(), 0);
    EXPECT_FALSE(router.canGoBack(everyPage));
    EXPECT_EQ(router.destination(), history.first());
}

} // namespace
