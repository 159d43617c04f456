#include "PermissionsFixture.h"
#include "permissions/PermissionGuideModel.h"
#include "permissions/PermissionGuideOverlay.h"

namespace {

// Records what the guide puts on screen.
class RecordingPresenter final : public PermissionGuidePresenter {
public:
    void present(const Card& card) override {
        cards.append(card);
        shown = true;
    }
    void takeDown() override {
        ++takenDown;
        shown = false;
    }

    QList<Card> cards;
    int takenDown = 0;
    bool shown = false;
};

class PermissionGuideOverlayTest : public PermissionsFixture {
protected:
    void SetUp() override {
        make();
        guide = std::make_unique<PermissionGuideOverlay>(*service, clock);
        guide->setPresenter(&presenter);
        guide->setRelaunch([this] { ++relaunches; });
        service->setGuide([this](PermissionKind kind) { guide->show(kind); });
    }
    void TearDown() override { PermissionGuideOverlay::setSuppressed(false); }

    PermissionGuideModel& model() { return *guide->model(); }

    RecordingPresenter presenter;
    std::unique_ptr<PermissionGuideOverlay> guide;
    int relaunches = 0;
};

} // namespace

TEST_F(PermissionGuideOverlayTest, TheCardWaitsWhileTheServicePollsAndTurnsStaleAfterTwelveSeconds) {
    service->requestAccessibility();
    ASSERT_TRUE(presenter.shown);
    const PermissionGuidePresenter::Card& card = presenter.cards.last();
    EXPECT_EQ(card.kind, PermissionKind::accessibility);
    EXPECT_EQ(card.permissionName, QStringLiteral("Accessibility"));
    EXPECT_EQ(card.guide.title, QStringLiteral("One step left"));
    EXPECT_EQ(card.guide.waiting, QStringLiteral("Waiting for the permission\u2026"));
    EXPECT_EQ(service->visibleSurfaceCount(), 1);
    EXPECT_EQ(service->currentPollInterval(), 2.5);

    advance(11.9);
    EXPECT_FALSE(model().stale());
    advance(0.1);
    EXPECT_TRUE(model().stale());
    EXPECT_FALSE(model().granted());
}

TEST_F(PermissionGuideOverlayTest, AnAccessibilityGrantEndsTheWaitAndClosesTheCardOneAndAHalfSecondsLater) {
    guide->show(PermissionKind::accessibility);
    advance(12.5);
    ASSERT_TRUE(model().stale());

    probes.setAccessibilityTrusted(true);
    advance(2.5); // the next polling tick
    EXPECT_TRUE(model().granted());
    EXPECT_FALSE(model().stale());
    EXPECT_EQ(service->visibleSurfaceCount(), 0) << "polling for the guide stops at the grant";
    EXPECT_TRUE(presenter.shown);

    advance(1.5);
    EXPECT_TRUE(presenter.shown);
    advance(0.1);
    EXPECT_FALSE(presenter.shown);
    EXPECT_FALSE(guide->isShowing());
}

TEST_F(PermissionGuideOverlayTest, AScreenRecordingGrantKeepsTheCardUntilTheUserActs) {
    guide->show(PermissionKind::screenRecording);
    probes.setScreenCaptureAllowed(true);
    advance(2.5);
    EXPECT_TRUE(model().granted());
    advance(120);
    EXPECT_TRUE(presenter.shown);
    EXPECT_FALSE(model().stale());

    presenter.cards.last().onRelaunch();
    EXPECT_EQ(relaunches, 1);
    presenter.cards.last().onClose();
    EXPECT_FALSE(presenter.shown);
}

TEST_F(PermissionGuideOverlayTest, APermissionAlreadyOnShowsGrantedAtOnce) {
    probes.setAccessibilityTrusted(true);
    service->refresh();
    settle();
    guide->show(PermissionKind::accessibility);
    EXPECT_FALSE(model().granted()) << "the grant arrives on the next turn";
    settle();
    EXPECT_TRUE(model().granted());
    advance(1.6);
    EXPECT_FALSE(presenter.shown);
}

TEST_F(PermissionGuideOverlayTest, WhileSuppressedShowChangesNothingNotEvenTheCardUp) {
    guide->show(PermissionKind::accessibility);
    advance(5);
    PermissionGuideOverlay::setSuppressed(true);
    guide->show(PermissionKind::screenRecording);
    EXPECT_EQ(presenter.cards.size(), 1);
    EXPECT_EQ(guide->kind(), PermissionKind::accessibility);
    EXPECT_EQ(service->visibleSurfaceCount(), 1);
    advance(7);
    EXPECT_TRUE(model().stale()) << "the first card's timer runs on";
}

TEST_F(PermissionGuideOverlayTest, ASecondShowReplacesTheCardAndItsTimerCountsFromThen) {
    guide->show(PermissionKind::accessibility);
    advance(6);
    guide->show(PermissionKind::screenRecording);
    EXPECT_EQ(presenter.cards.size(), 2);
    EXPECT_EQ(presenter.takenDown, 1);
    EXPECT_EQ(guide->kind(), PermissionKind::screenRecording);
    EXPECT_EQ(service->visibleSurfaceCount(), 1) << "one registration, the guide's";

    advance(6.5);
    EXPECT_FALSE(model().stale());
    advance(5.5);
    EXPECT_TRUE(model().stale());

    // A grant of the first card's permission no longer concerns the second card.
    probes.setAccessibilityTrusted(true);
    advance(2.5);
    EXPECT_FALSE(model().granted());
}

TEST_F(PermissionGuideOverlayTest, CloseDuringTheWaitBeforeTheAutomaticCloseEndsAtOnce) {
    guide->show(PermissionKind::accessibility);
    probes.setAccessibilityTrusted(true);
    advance(2.5);
    ASSERT_TRUE(model().granted());
    advance(1.0);
    presenter.cards.last().onClose();
    EXPECT_FALSE(presenter.shown);
    EXPECT_EQ(presenter.takenDown, 1);
    advance(1.0);
    EXPECT_EQ(presenter.takenDown, 1) << "the pending close does nothing";
    EXPECT_EQ(clock.pendingTimers(), 0u) << "nothing pending: no card, nothing needs polling";
}

TEST_F(PermissionGuideOverlayTest, StartOverAsksAgainAndShowsAFreshCardWhileStillOff) {
    service->requestScreenRecording();
    advance(12);
    ASSERT_TRUE(model().stale());
    presenter.cards.last().onStartOver();
    settle();
    EXPECT_EQ(probes.resets(), QList{platform::ResettablePermission::screenCapture});
    EXPECT_EQ(presenter.cards.size(), 2);
    EXPECT_FALSE(model().stale());
}
