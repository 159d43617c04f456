#include "core/features/PermissionTexts.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"

PermissionTexts PermissionTexts::of(AppLanguage language) {
    // The English texts of the catalogs that are not built yet, in every language until they are.
    return {
        .central = Strings::forLanguage(language),
        .hub = FeatureStrings::hub(language),
        .notchMusicExtras = {
            .automationPermission = QStringLiteral("Playback automation"),
            .automationExplanation = QStringLiteral("Some music apps require permission for their playback controls. "
                                                    "Authorize the selected player from Dynamic Island; access is "
                                                    "granted separately for each app."),
        },
        .recorder = {
            .microphonePermissionName = QStringLiteral("Microphone"),
            .microphonePermissionExplain = QStringLiteral("Lets screen recordings include your voice when you turn it on."),
        },
        .cameraPreview = {
            .permName = QStringLiteral("Camera"),
            .permExplain = QStringLiteral("Shows your camera only in the preview window, so you can check how you look "
                                          "before a call. Nothing is recorded or leaves your Mac."),
        },
        .settingsCategories = {.appManagement = QStringLiteral("App management")},
        .notchCalendar = {
            .title = QStringLiteral("Calendar"),
            .permission = QStringLiteral("Read your calendars to show upcoming appointments. Events stay on this Mac."),
        },
    };
}

PermissionTexts PermissionTexts::current() { return of(L10n::shared().language()); }
