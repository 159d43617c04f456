#pragma once

#include "core/localization/AppLanguage.h"
#include "panelcontent/PanelRowContent.h"
#include "panelcontent/UtilityPanelItem.h"

namespace platform {
class UserDefaults;
}

// What each tile of the utilities list shows, from the states it depends on. Pure.
namespace UtilityTileSupport {

// The page a tile's accessory opens inside the section: the recent captures.
inline const QString recentCapturesPage = QStringLiteral("recentCaptures");

// Permission actions of the tiles.
inline const QString requestScreenRecording = QStringLiteral("requestScreenRecording");
// Asks for Accessibility, then opens its settings.
inline const QString requestAccessibility = QStringLiteral("requestAccessibility");
inline const QString openCameraSettings = QStringLiteral("openCameraSettings");
// The accessory action: the recent-captures page.
inline const QString openRecentCaptures = QStringLiteral("openRecentCaptures");

struct Inputs {
    bool screenRecordingGranted = true;
    bool accessibilityGranted = true;
    bool cameraDenied = false;
    // Clipboard history records copies.
    bool clipboardEnabled = false;
    bool isRecording = false;
    // The recording's elapsed time as its caption shows it.
    QString recordingElapsed;
    // The cleaning tile's own visibility value.
    bool cleaningShown = true;
    // Whether the recent-captures page can be opened.
    bool hasRecentCaptures = false;
    QString shortcutHint;
};

PanelRowContent row(UtilityPanelItem item, const Inputs& in, AppLanguage language);

// The tile's shortcut hint: the saved shortcut of its role while the role's feature is installed
// and every switch the role needs is on; empty otherwise.
QString shortcutHint(UtilityPanelItem item, const platform::UserDefaults& defaults);

} // namespace UtilityTileSupport
