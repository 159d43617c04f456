#pragma once

#include <QtCore/QString>

// How the panel's action tiles and on/off rows look and what of them reacts, from what their
// caller passes. Pure.
namespace PanelRowSupport {

// The three forms of an action tile, tested in this order.
enum class TileForm {
    // In edit mode: the row only, not clickable (its hide and drag controls stay live).
    editing,
    // With a permission or accessory action: the row (clickable unless a permission is asked
    // for) above its small buttons.
    withButtons,
    // Otherwise the whole tile is one button.
    button,
};

// The colours the rows use by role.
enum class Tone { primary, secondary, dimmedSecondary, accent, orange };

struct Inputs {
    bool isEditing = false;
    bool hasVisibility = false; // the caller passed a visibility setting
    bool visible = true;        // its value
    bool needsAttention = false;
    bool hasPermissionAction = false;
    bool hasAccessoryTitle = false;
    bool hasAccessoryAction = false;
};

// Hidden: in edit mode, with a visibility setting that is off.
bool isHidden(const Inputs& in);
// In edit mode with a visibility setting: the trailing edge holds the hide controls.
bool showsHideControls(const Inputs& in);

TileForm tileForm(const Inputs& in);
// Whether the tile's row is its main button (and shows the chevron).
bool tileRowIsButton(const Inputs& in);
bool tileShowsPermissionButton(const Inputs& in);
bool tileShowsAccessoryButton(const Inputs& in);

// The toggle row's permission button needs the attention mark too; its accessory button leaves in
// edit mode.
bool toggleShowsPermissionButton(const Inputs& in);
bool toggleShowsAccessoryButton(const Inputs& in);

Tone titleTone(const Inputs& in);
Tone captionTone(const Inputs& in);
Tone tileIconTone(const Inputs& in);
Tone toggleIconTone(const Inputs& in, bool isOn);

QString tileFormName(TileForm form);

} // namespace PanelRowSupport
