#include "panelcontent/UtilityTileSupport.h"

#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "platform/settings/UserDefaults.h"

namespace UtilityTileSupport {

namespace {
struct Texts {
    QString title;
    QString caption;
};

Texts texts(UtilityPanelItem item, const Inputs& in, AppLanguage language) {
    const Strings& s = Strings::forLanguage(language);
    using I = UtilityPanelItem;
    switch (item) {
    case I::screenshot: {
        const auto& t = FeatureStrings::screenshot(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::quickLauncher:
        return {s.launcherName, s.launcherCaption};
    case I::appUpdates: {
        const auto& t = FeatureStrings::appUpdates(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::cleaner:
        return {s.cleanerName, s.cleanerPanelCaption};
    case I::homebrew:
        return {s.homebrewName, s.homebrewEnableCaption};
    case I::media:
        return {s.mediaName, s.mediaEnableCaption};
    case I::clipboard: {
        const auto& t = FeatureStrings::clipboard(language);
        return {t.title, in.clipboardEnabled ? t.caption : t.disabled};
    }
    case I::windowLayout: {
        const auto& t = FeatureStrings::windowLayout(language);
        return {t.title, t.caption};
    }
    case I::uninstaller:
        return {s.uninstallerName, s.uninstallerEnableCaption};
    case I::cleanURL:
        return {s.urlCleanerName, s.urlCleanerEnableCaption};
    case I::cleaning:
        return {s.cleaningMenuItem, s.cleaningPanelCaption};
    case I::screenOCR:
        return {s.ocrName, s.ocrCaption};
    case I::colorPicker:
        return {s.colorPickerName, s.colorPickerCaption};
    case I::cameraPreview: {
        const auto& t = FeatureStrings::cameraPreview(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::scratchpad: {
        const auto& t = FeatureStrings::scratchpad(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::commandBar: {
        const auto& t = FeatureStrings::commandBar(language);
        return {t.pageTitle, t.panelCaption};
    }
    case I::screenRecorder: {
        const auto& t = FeatureStrings::recorder(language);
        return in.isRecording ? Texts{t.stopButton, in.recordingElapsed} : Texts{t.pageTitle, t.panelCaption};
    }
    case I::portManager: {
        const auto& t = FeatureStrings::portManager(language);
        return {t.title, t.listeningCaption};
    }
    }
    return {};
}

QString missing(const Strings& s, const QString& permission) {
    return s.permissionRequired + QStringLiteral(": ") + permission;
}
} // namespace

PanelRowContent row(UtilityPanelItem item, const Inputs& in, AppLanguage language) {
    const Strings& s = Strings::forLanguage(language);
    const UtilityTileFacts f = facts(item);
    const Texts t = texts(item, in, language);
    PanelRowContent r;
    r.id = rawValue(item);
    r.title = t.title;
    r.caption = t.caption;
    r.symbol = f.symbol;
    r.shortcutHint = in.shortcutHint;
    using I = UtilityPanelItem;
    // The permission's title is always passed; the caption, the mark and the action only while
    // the permission is missing.
    if (item == I::screenshot || item == I::screenOCR || item == I::screenRecorder) {
        r.permissionTitle = s.permissionRequest;
        if (!in.screenRecordingGranted) {
            r.caption = missing(s, s.permissionScreenRecording);
            r.needsAttention = true;
            r.permissionAction = requestScreenRecording;
        }
    } else if (item == I::cleaning) {
        r.permissionTitle = s.permissionRequest;
        // A cleaning tile shown hidden in edit mode never asks.
        if (in.cleaningShown && !in.accessibilityGranted) {
            r.caption = missing(s, s.permissionAccessibility);
            r.needsAttention = true;
            r.permissionAction = requestAccessibility;
        }
    } else if (item == I::cameraPreview) {
        r.permissionTitle = s.permissionOpenSettings;
        if (in.cameraDenied) {
            r.caption = missing(s, FeatureStrings::cameraPreview(language).permName);
            r.needsAttention = true;
            r.permissionAction = openCameraSettings;
        }
    }
    if (item == I::screenRecorder && in.isRecording)
        r.symbol = QStringLiteral("stop.circle");
    if (item == I::screenshot || item == I::screenRecorder) {
        r.accessorySymbol = QStringLiteral("clock.arrow.circlepath");
        if (in.hasRecentCaptures && !(item == I::screenRecorder && in.isRecording)) {
            r.accessoryTitle = FeatureStrings::recentCaptures(language).title;
            r.accessoryAction = openRecentCaptures;
        }
    }
    return r;
}

QString shortcutHint(UtilityPanelItem item, const platform::UserDefaults& defaults) {
    const std::optional<GlobalShortcutRole> role = facts(item).shortcutRole;
    if (!role || !role->isAvailable(GlobalShortcutRole::isAvailableIn(defaults)) ||
        !role->isActive(GlobalShortcutRole::isOnIn(defaults)))
        return {};
    return role->savedShortcut(defaults).displayString();
}

} // namespace UtilityTileSupport
