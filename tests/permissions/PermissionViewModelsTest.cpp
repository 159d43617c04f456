#include "PermissionsFixture.h"
#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/localization/TextFormat.h"
#include "permissions/FullDiskAccessNoteModel.h"
#include "permissions/PermissionGuideCardModel.h"
#include "permissions/PermissionGuideModel.h"
#include "permissions/PermissionGuideWindow.h"
#include "permissions/PermissionRowModel.h"
#include "permissions/PermissionsModule.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using platform::CalendarAuthorization;
using platform::CaptureDevice;
using platform::DeviceAuthorization;
using platform::SettingsPane;
using Authorization = platform::Notifications::AuthorizationStatus;

namespace {

class PermissionViewModelsTest : public PermissionsFixture {
protected:
    void SetUp() override { make(); }
};

// The application's language is English again when a test that switched it ends.
struct EnglishAfterwards {
    ~EnglishAfterwards() { L10n::shared().setLanguage(AppLanguage::enUS); }
};

} // namespace

TEST_F(PermissionViewModelsTest, RowsFollowTheServiceAndOnlyPolledPermissionsRegister) {
    PermissionRowModel first(*service, PermissionKind::accessibility);
    PermissionRowModel second(*service, PermissionKind::accessibility);
    PermissionRowModel microphone(*service, PermissionKind::microphone);
    EXPECT_EQ(first.name(), QStringLiteral("Accessibility"));
    EXPECT_EQ(microphone.name(), QStringLiteral("Microphone"));
    EXPECT_EQ(first.stateText(), QStringLiteral("Not granted"));
    EXPECT_EQ(first.requestTitle(), QStringLiteral("Grant access"));
    EXPECT_EQ(first.openSettingsTitle(), QStringLiteral("Open desktop settings\u2026"));

    // A microphone row alone starts no polling.
    microphone.setOnScreen(true);
    EXPECT_EQ(service->visibleSurfaceCount(), 0);
    EXPECT_EQ(service->currentPollInterval(), std::nullopt);

    // Two rows, two registrations: polling lasts until both have gone.
    first.setOnScreen(true);
    second.setOnScreen(true);
    EXPECT_EQ(service->visibleSurfaceCount(), 2);
    EXPECT_EQ(service->currentPollInterval(), 2.5);
    first.setOnScreen(false);
    EXPECT_EQ(service->currentPollInterval(), 2.5);
    {
        PermissionRowModel third(*service, PermissionKind::screenRecording);
        third.setOnScreen(true);
        EXPECT_EQ(service->visibleSurfaceCount(), 2);
    }
    EXPECT_EQ(service->visibleSurfaceCount(), 1) << "a row that goes withdraws";
    second.setOnScreen(false);
    EXPECT_EQ(service->currentPollInterval(), std::nullopt);

    QSignalSpy changed(&first, &PermissionRowModel::changed);
    probes.setAccessibilityTrusted(true);
    service->refresh();
    settle();
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(first.granted());
    EXPECT_EQ(first.stateText(), QStringLiteral("Granted"));

    // The microphone counts as granted only when it is.
    for (const DeviceAuthorization state :
         {DeviceAuthorization::denied, DeviceAuthorization::notDetermined, DeviceAuthorization::unknown}) {
        probes.setAuthorization(CaptureDevice::microphone, state);
        service->refresh();
        settle();
        EXPECT_FALSE(microphone.granted());
    }
    microphone.request();
    settle();
    EXPECT_EQ(probes.accessRequests(CaptureDevice::microphone), 1);
    microphone.openSettings();
    EXPECT_EQ(probes.openedPanes(), QList{SettingsPane::microphone});
}

TEST_F(PermissionViewModelsTest, RowButtonsAskTheServiceForTheirPermission) {
    PermissionRowModel row(*service, PermissionKind::screenRecording);
    row.request();
    EXPECT_EQ(probes.screenCaptureRequests(), 1);
    EXPECT_EQ(guides, QList{PermissionKind::screenRecording});
    row.openSettings();
    row.setKind(PermissionRowModel::Kind::Accessibility);
    row.openSettings();
    EXPECT_EQ(probes.openedPanes(), (QList{SettingsPane::screenCapture, SettingsPane::accessibility}));
}

TEST_F(PermissionViewModelsTest, TheFullDiskAccessNoteTakesTheHostsFirstLineAndAsksForAccess) {
    int relaunches = 0;
    FullDiskAccessNoteModel note(*service, [&] { ++relaunches; });
    EXPECT_EQ(note.firstLine(), QStringLiteral("Grant Full Disk Access for a more thorough scan."));
    const QString hint = note.hint();
    note.setReason(QStringLiteral("Leftovers in other folders show up only with Full Disk Access."));
    EXPECT_EQ(note.firstLine(), QStringLiteral("Leftovers in other folders show up only with Full Disk Access."));
    EXPECT_EQ(note.hint(), hint);
    EXPECT_EQ(note.grantTitle(), QStringLiteral("Grant access\u2026"));

    note.grantAccess();
    EXPECT_EQ(probes.protectedDataTouches(), 1);
    advance(0.95);
    EXPECT_EQ(probes.openedPanes(), QList{SettingsPane::allFiles});
    note.relaunch();
    EXPECT_EQ(relaunches, 1);

    FullDiskAccessNoteModel withoutRelaunch(*service, {});
    withoutRelaunch.relaunch(); // nothing to do, nothing breaks
}

TEST_F(PermissionViewModelsTest, RowsAndNotesTakeANewInterfaceLanguageAtOnce) {
    PermissionRowModel row(*service, PermissionKind::screenRecording);
    FullDiskAccessNoteModel note(*service, {});
    QSignalSpy rowChanged(&row, &PermissionRowModel::changed);
    QSignalSpy noteChanged(&note, &FullDiskAccessNoteModel::changed);
    EnglishAfterwards english;
    ASSERT_TRUE(L10n::shared().setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(rowChanged.count(), 1);
    EXPECT_EQ(noteChanged.count(), 1);

    const Strings& portuguese = Strings::ptBR();
    ASSERT_NE(portuguese.permissionScreenRecording, Strings::enUS().permissionScreenRecording);
    EXPECT_EQ(row.name(), portuguese.permissionScreenRecording);
    EXPECT_EQ(row.stateText(), portuguese.permissionMissing);
    EXPECT_EQ(row.requestTitle(), portuguese.permissionRequest);
    EXPECT_EQ(row.openSettingsTitle(), portuguese.permissionOpenSettings);
    EXPECT_EQ(note.firstLine(), portuguese.uninstallerFDANote);
    EXPECT_EQ(note.hint(), portuguese.uninstallerFDAHint);
    EXPECT_EQ(note.grantTitle(), portuguese.uninstallerFDAGrant);
    EXPECT_EQ(note.relaunchTitle(), portuguese.uninstallerFDARelaunch);
}

namespace {

class PermissionsPortalTest : public PermissionViewModelsTest {
protected:
    PermissionsPortalModel::Sources sources() {
        PermissionsPortalModel::Sources s;
        s.activeFeatures = [this](AppPermission permission) { return active.value(permission); };
        s.featureTitle = [](AppFeature feature) {
            return feature == AppFeature::monitorPower ? QStringLiteral("Battery") : QStringLiteral("Processor");
        };
        s.symbolName = [](AppPermission) { return QStringLiteral("circle.fill"); };
        s.hasInternalBattery = [this] { return battery; };
        s.requestNotificationPermission = [this] { ++notificationRequests; };
        return s;
    }

    QVariantMap row(const PermissionsPortalModel& portal, AppPermission permission) {
        for (const QVariant& r : portal.rows())
            if (r.toMap().value(QStringLiteral("permission")) == rawValue(permission))
                return r.toMap();
        ADD_FAILURE() << "no row " << rawValue(permission).toStdString();
        return {};
    }

    QMap<AppPermission, QList<AppFeature>> active;
    bool battery = true;
    int notificationRequests = 0;
};

} // namespace

TEST_F(PermissionsPortalTest, EveryRowButTheLastHasADividerAndAnUnusedGrantSaysSo) {
    probes.setAccessibilityTrusted(true);
    service->refresh();
    settle();
    PermissionsPortalModel portal(*service, userDefaults, clock, sources());
    ASSERT_EQ(portal.rows().size(), 13);
    for (qsizetype i = 0; i < portal.rows().size(); ++i)
        EXPECT_EQ(portal.rows().at(i).toMap().value(QStringLiteral("showsDivider")).toBool(), i < 12);

    const QVariantMap accessibility = row(portal, AppPermission::accessibility);
    EXPECT_EQ(accessibility.value(QStringLiteral("statusText")), QStringLiteral("Granted"));
    EXPECT_EQ(accessibility.value(QStringLiteral("usedByText")),
              QStringLiteral("Nothing that is on uses this permission right now."));
    EXPECT_TRUE(accessibility.value(QStringLiteral("showsUnusedBanner")).toBool());
    EXPECT_FALSE(accessibility.value(QStringLiteral("showsRequest")).toBool());

    // Missing and unused: no banner.
    const QVariantMap screen = row(portal, AppPermission::screenRecording);
    EXPECT_EQ(screen.value(QStringLiteral("statusText")), QStringLiteral("Not granted"));
    EXPECT_FALSE(screen.value(QStringLiteral("showsUnusedBanner")).toBool());
    EXPECT_TRUE(screen.value(QStringLiteral("showsRequest")).toBool());

    // Users listed: no banner, their titles.
    active[AppPermission::accessibility] = {AppFeature::monitorCPU};
    userDefaults.setValue(QStringLiteral("featureAvailable.switcher"), true);
    settle();
    EXPECT_EQ(row(portal, AppPermission::accessibility).value(QStringLiteral("usedByText")),
              QStringLiteral("Used by Processor"));
    EXPECT_FALSE(row(portal, AppPermission::accessibility).value(QStringLiteral("showsUnusedBanner")).toBool());
}

TEST_F(PermissionsPortalTest, NotificationsOfferARequestOnlyBeforeTheyWereAskedAndRefreshAfterIt) {
    notifications.setAuthorizationStatus(Authorization::Denied);
    service->refresh();
    settle();
    PermissionsPortalModel portal(*service, userDefaults, clock, sources());
    QVariantMap notificationsRow = row(portal, AppPermission::notifications);
    EXPECT_EQ(notificationsRow.value(QStringLiteral("statusText")), QStringLiteral("Not granted"));
    EXPECT_FALSE(notificationsRow.value(QStringLiteral("showsRequest")).toBool());

    notifications.setAuthorizationStatus(Authorization::NotDetermined);
    service->refresh();
    settle();
    EXPECT_TRUE(row(portal, AppPermission::notifications).value(QStringLiteral("showsRequest")).toBool());
    portal.request(QStringLiteral("notifications"));
    EXPECT_EQ(notificationRequests, 1);
    notifications.setAuthorizationStatus(Authorization::Authorized);
    advance(1.4);
    EXPECT_EQ(row(portal, AppPermission::notifications).value(QStringLiteral("status")), QStringLiteral("missing"));
    advance(0.1);
    EXPECT_EQ(row(portal, AppPermission::notifications).value(QStringLiteral("status")), QStringLiteral("granted"));
}

TEST_F(PermissionsPortalTest, WriteOnlyCalendarAccessIsMissingWithARequest) {
    probes.setCalendarAuthorization(CalendarAuthorization::writeOnly);
    service->refresh();
    settle();
    PermissionsPortalModel portal(*service, userDefaults, clock, sources());
    const QVariantMap calendar = row(portal, AppPermission::calendar);
    EXPECT_EQ(calendar.value(QStringLiteral("statusText")), QStringLiteral("Not granted"));
    EXPECT_TRUE(calendar.value(QStringLiteral("showsRequest")).toBool());
    portal.request(QStringLiteral("calendar"));
    EXPECT_EQ(probes.calendarRequests(), 1);
}

TEST_F(PermissionsPortalTest, AutomationIsUnknownUntilTheProbeAnswersWhenTheListAppears) {
    probes.setAutomationConsent(QStringLiteral("com.apple.finder"), platform::AutomationConsent::granted);
    probes.setAutomationConsent(QStringLiteral("com.apple.Terminal"), platform::AutomationConsent::needsConsent);
    PermissionsPortalModel portal(*service, userDefaults, clock, sources());
    const QString unknown = QStringLiteral("The app can\u2019t check this one");
    for (const AppPermission permission : {AppPermission::automationFinder, AppPermission::automationTerminal,
                                           AppPermission::automationPlayback, AppPermission::appManagement})
        EXPECT_EQ(row(portal, permission).value(QStringLiteral("statusText")), unknown);

    portal.setOnScreen(true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return row(portal, AppPermission::automationFinder).value(QStringLiteral("status")) == "granted"; },
        5000));
    EXPECT_EQ(row(portal, AppPermission::automationTerminal).value(QStringLiteral("status")), "missing");
    EXPECT_EQ(row(portal, AppPermission::automationPlayback).value(QStringLiteral("statusText")), unknown);
    EXPECT_EQ(row(portal, AppPermission::appManagement).value(QStringLiteral("statusText")), unknown);
    EXPECT_FALSE(row(portal, AppPermission::automationTerminal).value(QStringLiteral("showsRequest")).toBool());
}

TEST_F(PermissionsPortalTest, TheListPollsWhileOnScreenOnlyWhenItShowsAPolledPermission) {
    PermissionsPortalModel full(*service, userDefaults, clock, sources());
    PermissionsPortalModel others(*service, userDefaults, clock, sources(),
                                  {AppPermission::notifications, AppPermission::calendar});
    others.setOnScreen(true);
    EXPECT_EQ(service->visibleSurfaceCount(), 0);

    // Coming on screen reads everything again.
    probes.setFullDiskAccess(true);
    full.setOnScreen(true);
    settle();
    EXPECT_EQ(service->visibleSurfaceCount(), 1);
    EXPECT_EQ(service->currentPollInterval(), 2.5);
    EXPECT_EQ(row(full, AppPermission::fullDiskAccess).value(QStringLiteral("status")), QStringLiteral("granted"));
    full.setOnScreen(false);
    others.setOnScreen(false);
    EXPECT_EQ(service->visibleSurfaceCount(), 0);
}

TEST_F(PermissionsPortalTest, ThePowerMonitorIsNoNotificationUserWithoutABatteryAndTheMixerMakesAudioMissing) {
    active[AppPermission::notifications] = {AppFeature::monitorCPU, AppFeature::monitorPower};
    battery = false;
    PermissionsPortalModel portal(*service, userDefaults, clock, sources());
    EXPECT_EQ(row(portal, AppPermission::notifications).value(QStringLiteral("usedByText")),
              QStringLiteral("Used by Processor"));

    battery = true;
    PermissionsPortalModel withBattery(*service, userDefaults, clock, sources());
    EXPECT_EQ(row(withBattery, AppPermission::notifications).value(QStringLiteral("usedByText")),
              QStringLiteral("Used by Processor, Battery"));

    PermissionsPortalModel::Sources mixer = sources();
    mixer.mixerNeedsPermission = [] { return true; };
    userDefaults.setValue(QStringLiteral("featureAvailable.mixer"), false);
    PermissionsPortalModel uninstalled(*service, userDefaults, clock, mixer);
    EXPECT_EQ(row(uninstalled, AppPermission::audioCapture).value(QStringLiteral("status")), "unknown");
    userDefaults.setValue(QStringLiteral("featureAvailable.mixer"), true);
    PermissionsPortalModel installed(*service, userDefaults, clock, mixer);
    EXPECT_EQ(row(installed, AppPermission::audioCapture).value(QStringLiteral("status")), "missing");
}

TEST_F(PermissionsPortalTest, TheApplicationsSourcesNameTheFeaturesInUseInTheCurrentLanguage) {
    for (AppFeature feature : allAppFeatures)
        userDefaults.setValue(availabilityKey(feature), false);
    userDefaults.setValue(availabilityKey(AppFeature::screenshot), true);
    userDefaults.setValue(availabilityKey(AppFeature::switcher), true);
    userDefaults.setValue(QStringLiteral("switcherEnabled"), true);
    PermissionsPortalModel portal(*service, userDefaults, clock, PermissionsModule::applicationSources(userDefaults));

    QVariantMap screen = row(portal, AppPermission::screenRecording);
    EXPECT_EQ(screen.value(QStringLiteral("symbol")), QStringLiteral("rectangle.dashed.badge.record"));
    EXPECT_EQ(screen.value(QStringLiteral("name")), QStringLiteral("Screen Recording"));
    EXPECT_EQ(screen.value(QStringLiteral("usedByText")), QStringLiteral("Used by App switcher, Screenshot"));
    EXPECT_EQ(row(portal, AppPermission::automationTerminal).value(QStringLiteral("symbol")),
              QStringLiteral("gearshape.2"));
    EXPECT_EQ(row(portal, AppPermission::fullDiskAccess).value(QStringLiteral("usedByText")),
              QStringLiteral("Nothing that is on uses this permission right now."));

    QSignalSpy rowsChanged(&portal, &PermissionsPortalModel::rowsChanged);
    EnglishAfterwards english;
    ASSERT_TRUE(L10n::shared().setLanguage(AppLanguage::ptBR));
    EXPECT_EQ(rowsChanged.count(), 1);
    const FeatureHubStrings& hub = FeatureStrings::hub(AppLanguage::ptBR);
    const QString screenshot =
        AppFeatureTexts::hubTitle(AppFeature::screenshot, Strings::ptBR(), hub, AppLanguage::ptBR);
    screen = row(portal, AppPermission::screenRecording);
    EXPECT_EQ(screen.value(QStringLiteral("name")), hub.permScreenRecording);
    EXPECT_EQ(screen.value(QStringLiteral("explainer")), hub.explainScreenRecording);
    EXPECT_EQ(screen.value(QStringLiteral("statusText")), hub.statusMissing);
    EXPECT_EQ(screen.value(QStringLiteral("openSettingsTitle")), hub.openSystemSettings);
    EXPECT_EQ(screen.value(QStringLiteral("usedByText")),
              TextFormat::fill(hub.usedByFormat, {Strings::ptBR().switcherSection + QStringLiteral(", ") + screenshot}));
    EXPECT_NE(screen.value(QStringLiteral("usedByText")), QStringLiteral("Used by App switcher, Screenshot"));
}

TEST(PermissionGuideCardModel, TheStaleSectionAndTheRelaunchButtonFollowTheState) {
    for (const PermissionKind kind : {PermissionKind::accessibility, PermissionKind::screenRecording}) {
        PermissionGuideModel state;
        PermissionGuidePresenter::Card card;
        card.guide = PermissionGuideStrings::enUS();
        card.kind = kind;
        card.model = &state;
        PermissionGuideCardModel model(card);
        EXPECT_EQ(model.steps(), (QStringList{QStringLiteral("The system opened the desktop’s settings on the right list."),
                                              QStringLiteral("Turn Quorvelle on in that list."),
                                              QStringLiteral("Come back. This card notices by itself.")}));
        EXPECT_FALSE(model.showsStaleSection());
        state.setStale(true);
        EXPECT_TRUE(model.showsStaleSection());
        EXPECT_FALSE(model.showsRelaunch());
        QSignalSpy spy(&model, &PermissionGuideCardModel::stateChanged);
        state.setGranted(true);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(model.showsStaleSection());
        EXPECT_EQ(model.showsRelaunch(), kind == PermissionKind::screenRecording);
    }
}

TEST(PermissionGuideWindow, TheCardSitsTwentyPointsFromTheTopRightOfTheVisibleArea) {
    const platform::Rect visible(0, 0, 1440, 875);
    EXPECT_EQ(PermissionGuideWindow::cardFrame(visible, {320, 200}), platform::Rect(1100, 655, 320, 200));
    const platform::Rect second(1440, -200, 1920, 1055);
    EXPECT_EQ(PermissionGuideWindow::cardFrame(second, {320, 180}), platform::Rect(3020, 655, 320, 180));
    EXPECT_EQ(PermissionGuideWindow::cardFrame({}, {320, 180}), platform::Rect(-340, -200, 320, 180));
}
