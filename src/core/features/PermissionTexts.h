#pragma once

#include <QtCore/QString>

// The texts the permission views show, gathered from the catalogs they belong to: the central
// record, the feature hub's catalog and a few feature catalogs. Field names are the catalogs' own.
// Until those catalogs hold these fields, current() gives their English texts.
struct PermissionTexts {
    // Of the central record.
    struct Central {
        QString permissionAccessibility;
        QString permissionScreenRecording;
        QString permissionGranted;
        QString permissionMissing;
        QString permissionOpenSettings;
        QString permissionRequest;
        QString uninstallerFDANote;
        QString uninstallerFDAGrant;
        QString uninstallerFDAHint;
        QString uninstallerFDARelaunch;
    };
    // Of the feature hub's catalog.
    struct Hub {
        QString usedByFormat;
        QString usedByNone;
        QString unusedBanner;
        QString statusGranted;
        QString statusMissing;
        QString statusUnknown;
        QString requestButton;
        QString openSystemSettings;
        QString permAccessibility;
        QString permScreenRecording;
        QString permFullDisk;
        QString permFilesAndFolders;
        QString permNotifications;
        QString permAutomationFinder;
        QString permAutomationTerminal;
        QString permAudioCapture;
        QString explainAccessibility;
        QString explainScreenRecording;
        QString explainFullDisk;
        QString explainFilesAndFolders;
        QString explainNotifications;
        QString explainAutomationFinder;
        QString explainAutomationTerminal;
        QString explainAudioCapture;
        QString explainAppManagement;
    };
    // Of the island's music extras catalog.
    struct NotchMusicExtras {
        QString automationPermission;
        QString automationExplanation;
    };
    // Of the screen recorder's catalog.
    struct Recorder {
        QString microphonePermissionName;
        QString microphonePermissionExplain;
    };
    // Of the camera preview's catalog.
    struct CameraPreview {
        QString permName;
        QString permExplain;
    };
    // Of the settings categories' catalog.
    struct SettingsCategories {
        QString appManagement;
    };
    // Of the island calendar's catalog.
    struct NotchCalendar {
        QString title;
        QString permission;
    };

    Central central;
    Hub hub;
    NotchMusicExtras notchMusicExtras;
    Recorder recorder;
    CameraPreview cameraPreview;
    SettingsCategories settingsCategories;
    NotchCalendar notchCalendar;

    // The texts in the current interface language.
    static PermissionTexts current();
};
