#include "permissions/PermissionTexts.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"

PermissionTexts PermissionTexts::of(AppLanguage language) {
    const auto& music = FeatureStrings::notchMusicExtras(language);
    const auto& recorder = FeatureStrings::recorder(language);
    const auto& camera = FeatureStrings::cameraPreview(language);
    const auto& calendar = FeatureStrings::notchCalendar(language);
    return {
        .central = Strings::forLanguage(language),
        .hub = FeatureStrings::hub(language),
        .notchMusicExtras = {.automationPermission = music.automationPermission,
                             .automationExplanation = music.automationExplanation},
        .recorder = {.microphonePermissionName = recorder.microphonePermissionName,
                     .microphonePermissionExplain = recorder.microphonePermissionExplain},
        .cameraPreview = {.permName = camera.permName, .permExplain = camera.permExplain},
        .settingsCategories = {.appManagement = FeatureStrings::settingsCategories(language).appManagement},
        .notchCalendar = {.title = calendar.title, .permission = calendar.permission},
    };
}

PermissionTexts PermissionTexts::current() { return of(L10n::shared().language()); }
