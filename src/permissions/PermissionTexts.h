#pragma once

#include "core/localization/AppLanguage.h"
#include "core/localization/FeatureHubStrings.h"
#include "core/localization/Strings.h"

#include <QtCore/QString>

// The texts the permission views show, gathered from the catalogs they belong to: the central
// record, the feature hub's catalog and a few feature catalogs, all of one language. Field names
// are the catalogs' own.
struct PermissionTexts {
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

    // permission*, uninstallerFDA* ...
    const Strings& central;
    // perm*, explain*, status*, usedBy* ...
    const FeatureHubStrings& hub;
    NotchMusicExtras notchMusicExtras;
    Recorder recorder;
    CameraPreview cameraPreview;
    SettingsCategories settingsCategories;
    NotchCalendar notchCalendar;

    static PermissionTexts of(AppLanguage language);
    // The texts in the current interface language.
    static PermissionTexts current();
};
