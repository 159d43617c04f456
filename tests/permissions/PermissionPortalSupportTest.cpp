#include "permissions/PermissionPortalSupport.h"
#include "permissions/PermissionTexts.h"

#include <gtest/gtest.h>

using namespace PermissionPortalSupport;
using platform::CalendarAuthorization;
using Notification = Permissions::NotificationPermissionState;
using Microphone = Permissions::MicrophonePermissionState;
using Camera = Permissions::CameraPermissionState;
using Automation = Permissions::AutomationStatus;

using P = AppPermission;

TEST(PermissionPortalSupport, StatusTable) {
    Facts none;
    Facts all;
    all.accessibility = all.screenRecording = all.fullDiskAccess = true;
    all.notifications = Notification::granted;
    all.microphone = Microphone::granted;
    all.camera = Camera::granted;
    all.calendar = CalendarAuthorization::fullAccess;
    all.automationFinder = all.automationTerminal = Automation::granted;
    all.downloadsCleanupOn = true;
    all.downloadsFolderAccess = Status::granted;
    all.mixerNeedsPermission = true;

    const auto with = [](auto change) {
        Facts facts;
        change(facts);
        return facts;
    };
    const struct {
        AppPermission permission;
        Facts facts;
        Status expected;
    } cases[] = {
        {P::accessibility, none, Status::missing},
        {P::accessibility, all, Status::granted},
        {P::screenRecording, all, Status::granted},
        {P::fullDiskAccess, none, Status::missing},
        {P::filesAndFolders, none, Status::unknown},
        {P::filesAndFolders, with([](Facts& f) { f.downloadsFolderAccess = Status::missing; }), Status::unknown},
        {P::filesAndFolders, with([](Facts& f) { f.downloadsCleanupOn = true; f.downloadsFolderAccess = Status::missing; }),
         Status::missing},
        {P::filesAndFolders, all, Status::granted},
        {P::notifications, none, Status::unknown},
        {P::notifications, with([](Facts& f) { f.notifications = Notification::denied; }), Status::missing},
        {P::notifications, with([](Facts& f) { f.notifications = Notification::undetermined; }), Status::missing},
        {P::notifications, all, Status::granted},
        {P::automationFinder, none, Status::unknown},
        {P::automationFinder, with([](Facts& f) { f.automationFinder = Automation::undetermined; }), Status::missing},
        {P::automationFinder, with([](Facts& f) { f.automationFinder = Automation::notDeterminable; }), Status::unknown},
        {P::automationTerminal, with([](Facts& f) { f.automationTerminal = Automation::denied; }), Status::missing},
        {P::automationTerminal, with([](Facts& f) { f.automationFinder = Automation::granted; }), Status::unknown},
        {P::automationPlayback, all, Status::unknown},
        {P::audioCapture, none, Status::unknown},
        {P::audioCapture, all, Status::missing},
        {P::microphone, with([](Facts& f) { f.microphone = Microphone::undetermined; }), Status::missing},
        {P::microphone, all, Status::granted},
        {P::camera, with([](Facts& f) { f.camera = Camera::unknown; }), Status::unknown},
        {P::camera, with([](Facts& f) { f.camera = Camera::denied; }), Status::missing},
        {P::appManagement, all, Status::unknown},
        {P::calendar, none, Status::missing},
        {P::calendar, with([](Facts& f) { f.calendar = CalendarAuthorization::writeOnly; }), Status::missing},
        {P::calendar, all, Status::granted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(status(c.permission, c.facts), c.expected) << rawValue(c.permission).toStdString();
}

TEST(PermissionPortalSupport, RequestButtonShowsOnlyWhereTheDesktopCanStillPrompt) {
    const auto facts = [](Notification n, Microphone m, Camera c, CalendarAuthorization calendar) {
        Facts f;
        f.notifications = n;
        f.microphone = m;
        f.camera = c;
        f.calendar = calendar;
        return f;
    };
    const Facts asked = facts(Notification::denied, Microphone::denied, Camera::denied, CalendarAuthorization::denied);
    const Facts fresh = facts(Notification::undetermined, Microphone::undetermined, Camera::undetermined,
                              CalendarAuthorization::notDetermined);
    const Facts writeOnly = facts(Notification::unknown, Microphone::unknown, Camera::unknown,
                                  CalendarAuthorization::writeOnly);
    for (const AppPermission permission : allAppPermissions) {
        SCOPED_TRACE(rawValue(permission).toStdString());
        const bool alwaysWhenMissing =
            permission == P::accessibility || permission == P::screenRecording || permission == P::fullDiskAccess;
        const bool whenFresh = permission == P::notifications || permission == P::microphone ||
                               permission == P::camera || permission == P::calendar;
        EXPECT_EQ(showsRequestButton(permission, Status::missing, asked), alwaysWhenMissing);
        EXPECT_EQ(showsRequestButton(permission, Status::missing, fresh), alwaysWhenMissing || whenFresh);
        EXPECT_EQ(showsRequestButton(permission, Status::unknown, writeOnly), alwaysWhenMissing || permission == P::calendar);
        EXPECT_FALSE(showsRequestButton(permission, Status::granted, fresh));
    }
}

TEST(PermissionPortalSupport, EveryPermissionHasANameAnExplanationASettingsPageAndARequest) {
    using platform::SettingsPane;
    const struct {
        AppPermission permission;
        SettingsPane pane;
        Request request;
    } cases[] = {
        {P::accessibility, SettingsPane::accessibility, Request::accessibility},
        {P::screenRecording, SettingsPane::screenCapture, Request::screenRecording},
        {P::fullDiskAccess, SettingsPane::allFiles, Request::fullDiskAccess},
        {P::filesAndFolders, SettingsPane::filesAndFolders, Request::none},
        {P::notifications, SettingsPane::notifications, Request::notifications},
        {P::automationFinder, SettingsPane::automation, Request::none},
        {P::automationTerminal, SettingsPane::automation, Request::none},
        {P::automationPlayback, SettingsPane::automation, Request::none},
        {P::audioCapture, SettingsPane::audioCapture, Request::none},
        {P::microphone, SettingsPane::microphone, Request::microphone},
        {P::camera, SettingsPane::camera, Request::camera},
        {P::appManagement, SettingsPane::appManagement, Request::none},
        {P::calendar, SettingsPane::calendars, Request::calendar},
    };
    ASSERT_EQ(std::size(cases), allAppPermissions.size());
    const PermissionTexts texts = PermissionTexts::current();
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.permission).toStdString());
        EXPECT_FALSE(name(c.permission, texts).isEmpty());
        EXPECT_FALSE(explainer(c.permission, texts).isEmpty());
        EXPECT_EQ(settingsPane(c.permission), c.pane);
        EXPECT_EQ(request(c.permission), c.request);
    }
    EXPECT_EQ(name(P::automationPlayback, texts), "Playback automation");
    EXPECT_EQ(name(P::microphone, texts), "Microphone");
    EXPECT_EQ(name(P::calendar, texts), "Calendar");
    EXPECT_EQ(explainer(P::appManagement, texts),
              "Lets updates replace or remove apps installed by the package manager.");
}

TEST(PermissionPortalSupport, ThePowerMonitorUsesNotificationsOnlyOnAMachineWithABattery) {
    const QList<AppFeature> active{AppFeature::monitorCPU, AppFeature::monitorPower};
    EXPECT_EQ(usedBy(P::notifications, active, true), active);
    EXPECT_EQ(usedBy(P::notifications, active, false), QList{AppFeature::monitorCPU});
    EXPECT_EQ(usedBy(P::accessibility, active, false), active);
}
