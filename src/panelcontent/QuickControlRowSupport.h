#pragma once

#include "core/localization/AppLanguage.h"
#include "panelcontent/ControlPanelItem.h"
#include "panelcontent/PanelContentSources.h"
#include "panelcontent/PanelRowContent.h"

#include <QtCore/QVariantMap>

namespace platform {
class UserDefaults;
}

// What each switch of the quick controls shows and does, from the settings and the states of the
// features behind it. Pure apart from reading the settings.
namespace QuickControlRowSupport {

// Permission actions: ask, then open the permission's settings.
inline const QString accessibilityAction = QStringLiteral("accessibility");
inline const QString screenRecordingAction = QStringLiteral("screenRecording");
// Accessory actions: the docked shelf opens; a settings page opens ("openSettings:mouse").
inline const QString openShelf = QStringLiteral("openShelf");
inline const QString openSettingsPrefix = QStringLiteral("openSettings:");

struct States {
    bool accessibility = true;
    bool screenRecording = true;
    std::optional<PanelContentSources::DockPreviewBlock> dockPreviewBlocked;
    bool middleClickDragConflict = false;
    int shelfItems = 0;
    // Whether the docked shelf can be opened from here.
    bool canOpenShelf = false;
    // Some stored radial menu needs Accessibility.
    bool radialMenuNeedsAccessibility = false;
};

// Whether the switch shows on: the mouse-scroll row when either direction is inverted, every
// other row its own setting.
bool isOn(ControlPanelItem item, const platform::UserDefaults& defaults);
// Whether the row counts as switched on: as isOn, and the mouse-button row also while the Spaces
// gesture is on.
bool isActive(ControlPanelItem item, const platform::UserDefaults& defaults);

PanelRowContent row(ControlPanelItem item, const platform::UserDefaults& defaults, const States& states,
                    AppLanguage language);

// The settings a switch writes when turned to `on`: its own, both scroll directions for the
// mouse-scroll row, and when turning one of the minimize and hide Dock-click rows on, the other
// one off.
QVariantMap switchWrites(ControlPanelItem item, bool on);
// The permission to ask for right after the switch was turned to `on`; empty for none. Turning
// off never asks.
QString permissionAfterSwitching(ControlPanelItem item, bool on, const platform::UserDefaults& defaults,
                                 const States& states);

// The switcher's icon-row option: shown under the switcher while it is on, outside edit mode.
bool showsIconRowOption(const platform::UserDefaults& defaults, bool editing);
QString iconRowTitle(const platform::UserDefaults& defaults, AppLanguage language);
// The key-debounce window stepper: shown under its row while it is on, outside edit mode.
bool showsDebounceStepper(const platform::UserDefaults& defaults, bool editing);
// The stored window, sanitized (0 to 500 ms, else 5), and as the caption writes it ("5 ms").
qint64 debounceWindow(const platform::UserDefaults& defaults);
QString debounceWindowText(const platform::UserDefaults& defaults);

} // namespace QuickControlRowSupport
