#include "core/features/PermissionTexts.h"

PermissionTexts PermissionTexts::current() {
    PermissionTexts t;
    t.central = {
        .permissionAccessibility = QStringLiteral("Accessibility"),
        .permissionScreenRecording = QStringLiteral("Screen Recording"),
        .permissionGranted = QStringLiteral("Granted"),
        .permissionMissing = QStringLiteral("Not granted"),
        .permissionOpenSettings = QStringLiteral("Open System Settings…"),
        .permissionRequest = QStringLiteral("Grant access"),
        .uninstallerFDANote = QStringLiteral("Grant Full Disk Access for a more thorough scan."),
        .uninstallerFDAGrant = QStringLiteral("Grant access…"),
        .uninstallerFDAHint = QStringLiteral("Turn Quorvelle on in the list. If it isn’t there, click + and pick "
                                             "Quorvelle from Applications. Access only applies after you reopen the app."),
        .uninstallerFDARelaunch = QStringLiteral("Relaunch now"),
    };
    t.hub = {
        .usedByFormat = QStringLiteral("Used by %@"),
        .usedByNone = QStringLiteral("Nothing that is on uses this permission right now."),
        .unusedBanner = QStringLiteral("You granted this permission, but nothing that is on needs it. If you like, "
                                       "revoke it in System Settings."),
        .statusGranted = QStringLiteral("Granted"),
        .statusMissing = QStringLiteral("Not granted"),
        .statusUnknown = QStringLiteral("The app can’t check this one"),
        .requestButton = QStringLiteral("Request"),
        .openSystemSettings = QStringLiteral("Open System Settings"),
        .permAccessibility = QStringLiteral("Accessibility"),
        .permScreenRecording = QStringLiteral("Screen Recording"),
        .permFullDisk = QStringLiteral("Full Disk Access"),
        .permFilesAndFolders = QStringLiteral("Files & Folders"),
        .permNotifications = QStringLiteral("Notifications"),
        .permAutomationFinder = QStringLiteral("Finder automation"),
        .permAutomationTerminal = QStringLiteral("Terminal automation"),
        .permAudioCapture = QStringLiteral("App audio"),
        .explainAccessibility = QStringLiteral("Lets features react to clicks and keys, and move windows."),
        .explainScreenRecording = QStringLiteral("Lets features show window thumbnails and read text on screen."),
        .explainFullDisk = QStringLiteral("Lets the cleaner and the uninstaller find leftover files everywhere."),
        .explainFilesAndFolders = QStringLiteral("Lets WhatsApp downloads cleanup and the experimental organizer "
                                                 "inspect your Downloads folder."),
        .explainNotifications = QStringLiteral("Lets the app notify you about alerts you turned on."),
        .explainAutomationFinder = QStringLiteral("Lets the app ask Finder to move files for you."),
        .explainAutomationTerminal = QStringLiteral("Lets Homebrew commands open in Terminal."),
        .explainAudioCapture = QStringLiteral("Lets the mixer adjust each app’s volume, the Dynamic Island bars "
                                              "follow the music and screen recordings include the Mac’s sound."),
        .explainAppManagement = QStringLiteral("Lets updates replace or remove apps installed by the package manager."),
    };
    t.notchMusicExtras = {
        .automationPermission = QStringLiteral("Playback automation"),
        .automationExplanation = QStringLiteral("Some music apps require permission for their playback controls. "
                                                "Authorize the selected player from Dynamic Island; access is granted "
                                                "separately for each app."),
    };
    t.recorder = {
        .microphonePermissionName = QStringLiteral("Microphone"),
        .microphonePermissionExplain = QStringLiteral("Lets screen recordings include your voice when you turn it on."),
    };
    t.cameraPreview = {
        .permName = QStringLiteral("Camera"),
        .permExplain = QStringLiteral("Shows your camera only in the preview window, so you can check how you look "
                                      "before a call. Nothing is recorded or leaves your Mac."),
    };
    t.settingsCategories = {.appManagement = QStringLiteral("App management")};
    t.notchCalendar = {
        .title = QStringLiteral("Calendar"),
        .permission = QStringLiteral("Read your calendars to show upcoming appointments. Events stay on this Mac."),
    };
    return t;
}
