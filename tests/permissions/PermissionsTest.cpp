#include "PermissionsFixture.h"
#include "core/features/AppFeature.h"
#include "permissions/PermissionPollingSupport.h"

#include <QtTest/QSignalSpy>

using platform::AutomationConsent;
using platform::CalendarAuthorization;
using platform::CaptureDevice;
using platform::DeviceAuthorization;
using platform::SettingsPane;
using Authorization = platform::Notifications::AuthorizationStatus;

TEST(PermissionPollingSupport, IntervalTable) {
    const struct {
        int surfaces;
        bool axNeeded, srNeeded, axGranted, srGranted;
        std::optional<double> interval;
    } cases[] = {
        {1, false, false, false, false, 2.5},
        {2, true, true, true, true, 2.5},
        {0, true, false, false, false, 2.5},
        {0, true, false, false, true, 2.5},
        {0, true, true, true, false, 2.5},
        {0, true, true, true, true, 60},
        {0, true, false, true, false, 60},
        {0, false, false, false, false, std::nullopt},
        {0, false, false, true, true, std::nullopt},
        {0, false, true, false, false, 2.5},
        {0, false, true, true, true, 60},
        {0, false, true, false, true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surfaces << c.axNeeded << c.srNeeded << c.axGranted << c.srGranted);
        EXPECT_EQ(PermissionPollingSupport::interval(c.surfaces, c.axNeeded, c.srNeeded, c.axGranted, c.srGranted),
                  c.interval);
    }
}

class PermissionsTest : public PermissionsFixture {};

TEST_F(PermissionsTest, WithNothingNeededAndNoViewNoTimerRuns) {
    make();
    EXPECT_EQ(service->currentPollInterval(), std::nullopt);
    EXPECT_EQ(service->pollingTimer(), 0u);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(PermissionsTest, AViewPollsFastAndARePlanWithTheSameIntervalKeepsTheTimerAndItsPhase) {
    make();
    const QUuid view = QUuid::createUuid();
    service->setActivePermissionSurface(view, true);
    settle();
    ASSERT_EQ(service->currentPollInterval(), 2.5);
    const platform::TimerId timer = service->pollingTimer();
    ASSERT_NE(timer, 0u);

    advance(1.0);
    // Another view, a settings change and an activation re-plan: same interval, same timer.
    const QUuid other = QUuid::createUuid();
    service->setActivePermissionSurface(other, true);
    userDefaults.setValue(QStringLiteral("featureAvailable.switcher"), true);
    service->applicationDidBecomeActive();
    settle();
    EXPECT_EQ(service->pollingTimer(), timer);
    EXPECT_DOUBLE_EQ(clock.nextDueIn(), 1.5);

    // Each tick asks the two cheap probes.
    const int probed = probes.activeProbes();
    advance(1.5);
    EXPECT_EQ(probes.activeProbes(), probed + 2);

    // Withdrawing an unknown id changes nothing; the last view leaving stops the polling.
    service->setActivePermissionSurface(QUuid::createUuid(), false);
    service->setActivePermissionSurface(view, false);
    EXPECT_EQ(service->pollingTimer(), timer);
    service->setActivePermissionSurface(other, false);
    EXPECT_EQ(service->currentPollInterval(), std::nullopt);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(PermissionsTest, AGrantMadeInTheSettingsIsNoticedWithinOneIntervalAndThePollingSlowsDown) {
    needs.accessibility = true;
    make();
    ASSERT_EQ(service->currentPollInterval(), 2.5);
    QSignalSpy spy(service.get(), &Permissions::accessibilityChanged);

    probes.setAccessibilityTrusted(true);
    advance(2.5);
    EXPECT_TRUE(service->accessibility());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(service->currentPollInterval(), 60);

    // Closing a view returns to 60 s when everything needed is granted ...
    const QUuid view = QUuid::createUuid();
    service->setActivePermissionSurface(view, true);
    EXPECT_EQ(service->currentPollInterval(), 2.5);
    service->setActivePermissionSurface(view, false);
    EXPECT_EQ(service->currentPollInterval(), 60);

    // ... and stays fast while a needed one is missing.
    needs.screenRecording = true;
    userDefaults.setValue(QStringLiteral("featureAvailable.screenRecorder"), true);
    settle();
    EXPECT_EQ(service->currentPollInterval(), 2.5);

    // Unchanged values are not published again.
    advance(10);
    EXPECT_EQ(spy.count(), 1);
}

namespace {
// Settings with every feature removed, then `installed` installed and `on` switched on.
void installOnly(platform::UserDefaults& defaults, const QList<AppFeature>& installed, const QStringList& on = {}) {
    for (AppFeature feature : allAppFeatures)
        defaults.setValue(availabilityKey(feature), false);
    for (AppFeature feature : installed)
        defaults.setValue(availabilityKey(feature), true);
    for (const QString& key : on)
        defaults.setValue(key, true);
}
} // namespace

TEST(PermissionsNeeds, OnlyFeaturesThatAreOnAndFollowPermissionChangesNeedThePolledOnes) {
    const struct {
        const char* what;
        QList<AppFeature> installed;
        QStringList on;
        bool accessibility, screenRecording;
    } cases[] = {
        {"nothing installed", {}, {}, false, false},
        {"screenshots do not follow changes", {AppFeature::screenshot}, {}, false, false},
        {"nor does the command bar", {AppFeature::commandBar}, {}, false, false},
        {"the switcher switched off", {AppFeature::switcher}, {}, false, false},
        {"the switcher", {AppFeature::switcher}, {"switcherEnabled"}, true, true},
        {"the simple switcher shows no thumbnails", {AppFeature::switcher}, {"switcherEnabled", "switcherSimpleMode"}, true, false},
        {"switched on but removed", {}, {"switcherEnabled", "dockPreviewEnabled"}, false, false},
        {"window layout with nothing on", {AppFeature::windowLayout}, {}, false, false},
        {"window layout shortcuts", {AppFeature::windowLayout}, {"windowLayoutShortcutsEnabled"}, true, false},
        {"the mixer only with its precise roller", {AppFeature::mixer}, {}, false, false},
        {"the precise roller", {AppFeature::mixer}, {"preciseVolumeRollerEnabled"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SimUserDefaults defaults;
        installOnly(defaults, c.installed, c.on);
        const Permissions::Needs needs = Permissions::featureNeeds(defaults);
        EXPECT_EQ(needs.accessibility, c.accessibility);
        EXPECT_EQ(needs.screenRecording, c.screenRecording);
    }
}

TEST_F(PermissionsTest, TheInstalledFeaturesDecideThePollingWhenNoOneElseDoes) {
    installOnly(userDefaults, {AppFeature::screenshot});
    Permissions own({probes, notifications, clock, userDefaults, QStringLiteral("com.quorvelle.utils")});
    settle();
    EXPECT_EQ(own.currentPollInterval(), std::nullopt);

    // Switching the switcher on needs both, and both are missing.
    installOnly(userDefaults, {AppFeature::switcher}, {"switcherEnabled"});
    settle();
    EXPECT_EQ(own.currentPollInterval(), 2.5);
    probes.setAccessibilityTrusted(true);
    probes.setScreenCaptureAllowed(true);
    advance(2.5);
    EXPECT_EQ(own.currentPollInterval(), 60);

    userDefaults.setValue(availabilityKey(AppFeature::switcher), false);
    settle();
    EXPECT_EQ(own.currentPollInterval(), std::nullopt);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(PermissionsTest, ARequestThatDoesNotGrantShowsTheGuideForThatPermission) {
    for (const PermissionKind kind : {PermissionKind::accessibility, PermissionKind::screenRecording}) {
        SCOPED_TRACE(int(kind));
        guides.clear();
        make();
        kind == PermissionKind::accessibility ? service->requestAccessibility() : service->requestScreenRecording();
        EXPECT_EQ(guides, QList<PermissionKind>{kind});

        // The user accepts the prompt: no guide.
        guides.clear();
        probes.setGrantsAccessibilityOnRequest(true);
        probes.setGrantsScreenCaptureOnRequest(true);
        kind == PermissionKind::accessibility ? service->requestAccessibility() : service->requestScreenRecording();
        EXPECT_TRUE(guides.isEmpty());
        settle();
        EXPECT_TRUE(kind == PermissionKind::accessibility ? service->accessibility() : service->screenRecording());
        probes.setAccessibilityTrusted(false);
        probes.setScreenCaptureAllowed(false);
        probes.setGrantsAccessibilityOnRequest(false);
        probes.setGrantsScreenCaptureOnRequest(false);
    }
    EXPECT_EQ(probes.accessibilityRequests(), 2);
    EXPECT_EQ(probes.screenCaptureRequests(), 2);
}

// The published flag lags the desktop by up to one polling interval; the request must not trust it.
TEST_F(PermissionsTest, ARequestChecksAfreshSoAGrantNotYetPublishedShowsNoGuide) {
    make();
    ASSERT_FALSE(service->accessibility());
    ASSERT_FALSE(service->screenRecording());
    probes.setAccessibilityTrusted(true);
    probes.setScreenCaptureAllowed(true);

    service->requestAccessibility();
    service->requestScreenRecording();
    EXPECT_TRUE(guides.isEmpty());
    settle();
    EXPECT_TRUE(service->accessibility());
    EXPECT_TRUE(service->screenRecording());
}

TEST_F(PermissionsTest, StartOverForgetsTheRecordAndAsksAgainButNotForTheMicrophoneOrWithoutAnIdentity) {
    make(QString());
    service->startOver(PermissionKind::accessibility);
    settle();
    EXPECT_TRUE(probes.resets().isEmpty());

    make();
    service->startOver(PermissionKind::microphone);
    settle();
    EXPECT_TRUE(probes.resets().isEmpty());
    EXPECT_TRUE(guides.isEmpty());

    // The old entry was on: the reset turns it off, the request finds it off and shows the guide.
    probes.setAccessibilityTrusted(true);
    service->refresh();
    settle();
    service->startOver(PermissionKind::accessibility);
    EXPECT_TRUE(guides.isEmpty()) << "the request waits for the reset";
    settle();
    EXPECT_EQ(probes.resets(), QList{platform::ResettablePermission::accessibility});
    EXPECT_EQ(probes.accessibilityRequests(), 1);
    EXPECT_EQ(guides, QList{PermissionKind::accessibility});
    EXPECT_FALSE(service->accessibility());

    // A reset that fails still asks again.
    probes.setResetFails(true);
    service->startOver(PermissionKind::screenRecording);
    settle();
    EXPECT_EQ(probes.screenCaptureRequests(), 1);
    EXPECT_EQ(guides.last(), PermissionKind::screenRecording);
}

TEST_F(PermissionsTest, FullDiskAccessHasNoPromptItOpensItsSettingsAfterAMomentWithoutAGuide) {
    make();
    service->requestFullDiskAccess();
    EXPECT_EQ(probes.protectedDataTouches(), 1);
    advance(0.85);
    EXPECT_TRUE(probes.openedPanes().isEmpty());
    advance(0.1);
    EXPECT_EQ(probes.openedPanes(), QList{SettingsPane::allFiles});
    EXPECT_TRUE(guides.isEmpty());

    probes.setFullDiskAccess(true);
    service->refresh();
    settle();
    EXPECT_TRUE(service->fullDiskAccess());
}

TEST_F(PermissionsTest, ACalendarRequestRunsOnceAtATimeAndKeepsThePromptForASecond) {
    make();
    probes.setCalendarAnswer(CalendarAuthorization::fullAccess);
    QSignalSpy requesting(service.get(), &Permissions::requestingCalendarChanged);
    service->requestCalendar();
    service->requestCalendar();
    EXPECT_EQ(probes.calendarRequests(), 1);
    EXPECT_TRUE(service->requestingCalendar());
    EXPECT_TRUE(service->keepsCalendarPrompt());

    settle();
    EXPECT_FALSE(service->requestingCalendar());
    EXPECT_EQ(requesting.count(), 2);
    EXPECT_EQ(service->calendarAccess(), CalendarAuthorization::fullAccess);
    EXPECT_FALSE(service->calendarRequestFailed());
    EXPECT_TRUE(service->keepsCalendarPrompt());
    advance(0.5);
    EXPECT_TRUE(service->keepsCalendarPrompt());
    advance(0.5);
    EXPECT_FALSE(service->keepsCalendarPrompt());
}

TEST_F(PermissionsTest, ACalendarAnswerWithoutClearAccessCountsAsFailed) {
    const struct {
        CalendarAuthorization after;
        std::optional<QString> error;
        bool failed;
    } cases[] = {
        {CalendarAuthorization::writeOnly, std::nullopt, true},
        {CalendarAuthorization::notDetermined, std::nullopt, true},
        {CalendarAuthorization::denied, std::nullopt, false},
        {CalendarAuthorization::restricted, std::nullopt, false},
        {CalendarAuthorization::fullAccess, QStringLiteral("the store went away"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.after));
        probes.setCalendarAuthorization(CalendarAuthorization::notDetermined);
        probes.setCalendarAnswer(c.after, c.error);
        make();
        service->requestCalendar();
        settle();
        EXPECT_EQ(service->calendarRequestFailed(), c.failed);
        EXPECT_EQ(service->calendarAccess(), c.after);
    }
}

TEST_F(PermissionsTest, NotificationSettingsMapToTheFourStatesAndNeedTheApplicationsIdentity) {
    const struct {
        Authorization status;
        Permissions::NotificationPermissionState state;
    } cases[] = {
        {Authorization::NotDetermined, Permissions::NotificationPermissionState::undetermined},
        {Authorization::Denied, Permissions::NotificationPermissionState::denied},
        {Authorization::Authorized, Permissions::NotificationPermissionState::granted},
        {Authorization::Provisional, Permissions::NotificationPermissionState::granted},
        {Authorization::Ephemeral, Permissions::NotificationPermissionState::unknown},
    };
    make();
    for (const auto& c : cases) {
        notifications.setAuthorizationStatus(c.status);
        service->refresh();
        settle();
        EXPECT_EQ(service->notifications(), c.state) << int(c.status);
    }

    notifications.setAuthorizationStatus(Authorization::Authorized);
    make(QString());
    EXPECT_EQ(service->notifications(), Permissions::NotificationPermissionState::unknown);
}

TEST_F(PermissionsTest, DeviceRequestsAskOnceAndPublishTheAnswer) {
    make();
    EXPECT_EQ(service->camera(), Permissions::CameraPermissionState::undetermined);
    EXPECT_EQ(service->microphone(), Permissions::MicrophonePermissionState::undetermined);

    probes.setAccessAnswer(CaptureDevice::camera, true);
    service->requestCamera();
    settle();
    EXPECT_EQ(service->camera(), Permissions::CameraPermissionState::granted);

    probes.setAccessAnswer(CaptureDevice::microphone, false);
    std::optional<bool> answer;
    service->requestMicrophone([&](bool granted) { answer = granted; });
    settle();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(service->microphone(), Permissions::MicrophonePermissionState::denied);

    probes.setAuthorization(CaptureDevice::camera, DeviceAuthorization::restricted);
    service->applicationDidBecomeActive();
    settle();
    EXPECT_EQ(service->camera(), Permissions::CameraPermissionState::denied);
}

TEST_F(PermissionsTest, AppManagementFallsBackToThePrivacyPageAndAutomationIsAskedWithoutAPrompt) {
    make();
    probes.setSettingsPaneMissing(SettingsPane::appManagement);
    service->openAppManagementSettings();
    service->openCameraSettings();
    EXPECT_EQ(probes.openedPanes(), (QList{SettingsPane::privacy, SettingsPane::camera}));

    probes.setAutomationConsent(QStringLiteral("com.apple.finder"), AutomationConsent::denied);
    probes.setAutomationConsent(QStringLiteral("com.apple.Terminal"), AutomationConsent::notDeterminable);
    EXPECT_EQ(service->automationStatus(Permissions::AutomationTarget::finder), Permissions::AutomationStatus::denied);
    EXPECT_EQ(service->automationStatus(Permissions::AutomationTarget::terminal),
              Permissions::AutomationStatus::notDeterminable);
    probes.setAutomationConsent(QStringLiteral("com.apple.Terminal"), AutomationConsent::needsConsent);
    EXPECT_EQ(service->automationStatus(Permissions::AutomationTarget::terminal),
              Permissions::AutomationStatus::undetermined);
}
