#include "core/features/PermissionPortalSupport.h"
#include "core/features/PermissionTexts.h"

#include <gtest/gtest.h>

using namespace PermissionPortalSupport;
using platform::CalendarAuthorization;
using Notification = Permissions::NotificationPermissionState;
using Microphone = Permissions::MicrophonePermissionState;
using Camera = Permissions::CameraPermissionState;
using Automation = Permissions::AutomationStatus;

namespace {
const QStringList allPermissions = {
    "accessibility",      "screenRecording", "fullDiskAccess", "filesAndFolders", "notifications",
    "automationFinder",   "automationTerminal", "automationPlayback", "audioCapture", "microphone",
    "camera",             "appManagement",   "calendar",
};
} // namespace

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
        const char* permission;
        Facts facts;
        Status expected;
    } cases[] = {
        {"accessibility", none, Status::missing},
        {"accessibility", all, Status::granted},
        {"screenRecording", all, Status::granted},
        {"fullDiskAccess", none, Status::missing},
        {"filesAndFolders", none, Status::unknown},
        {"filesAndFolders", with([](Facts& f) { f.downloadsFolderAccess = Status::missing; }), Status::unknown},
        {"filesAndFolders", with([](Facts& f) { f.downloadsCleanupOn = true; f.downloadsFolderAccess = Status::missing; }),
         Status::missing},
        {"filesAndFolders", all, Status::granted},
        {"notifications", none, Status::unknown},
        {"notifications", with([](Facts& f) { f.notifications = Notification::denied; }), Status::missing},
        {"notifications", with([](Facts& f) { f.notifications = Notification::undetermined; }), Status::missing},
        {"notifications", all, Status::granted},
        {"automationFinder", none, Status::unknown},
        {"automationFinder", with([](Facts& f) { f.automationFinder = Automation::undetermined; }), Status::missing},
        {"automationFinder", with([](Facts& f) { f.automationFinder = Automation::notDeterminable; }), Status::unknown},
        {"automationTerminal", with([](Facts& f) { f.automationTerminal = Automation::denied; }), Status::missing},
        {"automationTerminal", with([](Facts& f) { f.automationFinder = Automation::granted; }), Status::unknown},
        {"automationPlayback", all, Status::unknown},
        {"audioCapture", none, Status::unknown},
        {"audioCapture", all, Status::missing},
        {"microphone", with([](Facts& f) { f.microphone = Microphone::undetermined; }), Status::missing},
        {"microphone", all, Status::granted},
        {"camera", with([](Facts& f) { f.camera = Camera::unknown; }), Status::unknown},
        {"camera", with([](Facts& f) { f.camera = Camera::denied; }), Status::missing},
        {"appManagement", all, Status::unknown},
        {"calendar", none, Status::missing},
        {"calendar", with([](Facts& f) { f.calendar = CalendarAuthorization::writeOnly; }), Status::missing},
        {"calendar", all, Status::granted},
        {"somethingElse", all, Status::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(status(QString::fromLatin1(c.permission), c.facts), c.expected) << c.permission;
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
    for (const QString& permission : allPermissions) {
        SCOPED_TRACE(permission.toStdString());
        const bool alwaysWhenMissing = permission == "accessibility" || permission == "screenRecording" ||
                                       permission == "fullDiskAccess";
        const bool whenFresh = permission == "notifications" || permission == "microphone" || permission == "camera" ||
                               permission == "calendar";
        EXPECT_EQ(showsRequestButton(permission, Status::missing, asked), alwaysWhenMissing);
        EXPECT_EQ(showsRequestButton(permission, Status::missing, fresh), alwaysWhenMissing || whenFresh);
        EXPECT_EQ(showsRequestButton(permission, Status::unknown, writeOnly), alwaysWhenMissing || permission == "calendar");
        EXPECT_FALSE(showsRequestButton(permission, Status::granted, fresh));
    }
}

TEST(PermissionPortalSupport, EveryPermissionHasANameAnExplanationAndASettingsPage) {
    const PermissionTexts texts = PermissionTexts::current();
    for (const QString& permission : allPermissions) {
        SCOPED_TRACE(permission.toStdString());
        EXPECT_FALSE(name(permission, texts).isEmpty());
        EXPECT_FALSE(explainer(permission, texts).isEmpty());
        EXPECT_TRUE(settingsPane(permission).has_value());
    }
    EXPECT_EQ(name("automationPlayback", texts), "Playback automation");
    EXPECT_EQ(name("microphone", texts), "Microphone");
    EXPECT_EQ(name("calendar", texts), "Calendar");
    EXPECT_EQ(explainer("appManagement", texts),
              "Lets updates replace or remove apps installed by the package manager.");
    EXPECT_EQ(settingsPane("automationPlayback"), platform::SettingsPane::automation);
    EXPECT_EQ(settingsPane("audioCapture"), platform::SettingsPane::audioCapture);
    EXPECT_EQ(request("notifications"), Request::notifications);
    EXPECT_EQ(request("automationFinder"), Request::none);
    EXPECT_EQ(request("appManagement"), Request::none);
}

TEST(PermissionPortalSupport, ThePowerMonitorUsesNotificationsOnlyOnAMachineWithABattery) {
    const QList<AppFeature> active{AppFeature::monitorCPU, AppFeature::monitorPower};
    EXPECT_EQ(usedBy("notifications", active, true), active);
    EXPECT_EQ(usedBy("notifications", active, false), QList{AppFeature::monitorCPU});
    EXPECT_EQ(usedBy("accessibility", active, false), active);
}
