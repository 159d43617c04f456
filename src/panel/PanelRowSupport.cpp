#include "panel/PanelRowSupport.h"

namespace PanelRowSupport {

bool isHidden(const Inputs& in) { return in.isEditing && in.hasVisibility && !in.visible; }

bool showsHideControls(const Inputs& in) { return in.isEditing && in.hasVisibility; }

TileForm tileForm(const Inputs& in) {
    if (in.isEditing)
        return TileForm::editing;
    if (in.hasPermissionAction || in.hasAccessoryAction)
        return TileForm::withButtons;
    return TileForm::button;
}

bool tileRowIsButton(const Inputs& in) {
    const TileForm form = tileForm(in);
    return form == TileForm::button || (form == TileForm::withButtons && !in.hasPermissionAction);
}

bool tileShowsPermissionButton(const Inputs& in) {
    return tileForm(in) == TileForm::withButtons && in.hasPermissionAction;
}

bool tileShowsAccessoryButton(const Inputs& in) {
    return tileForm(in) == TileForm::withButtons && in.hasAccessoryTitle && in.hasAccessoryAction;
}

bool toggleShowsPermissionButton(const Inputs& in) { return in.needsAttention && in.hasPermissionAction; }

bool toggleShowsAccessoryButton(const Inputs& in) {
    return !in.isEditing && in.hasAccessoryTitle && in.hasAccessoryAction;
}

Tone titleTone(const Inputs& in) { return isHidden(in) ? Tone::secondary : Tone::primary; }

Tone captionTone(const Inputs& in) {
    if (isHidden(in))
        return Tone::dimmedSecondary;
    return in.needsAttention ? Tone::orange : Tone::secondary;
}

Tone tileIconTone(const Inputs& in) {
    if (isHidden(in))
        return Tone::secondary;
    return in.needsAttention ? Tone::orange : Tone::accent;
}

Tone toggleIconTone(const Inputs& in, bool isOn) {
    if (isHidden(in))
        return Tone::secondary;
    if (in.needsAttention)
        return Tone::orange;
    return isOn ? Tone::accent : Tone::secondary;
}

QString tileFormName(TileForm form) {
    switch (form) {
    case TileForm::editing:
        return QStringLiteral("editing");
    case TileForm::withButtons:
        return QStringLiteral("withButtons");
    case TileForm::button:
        return QStringLiteral("button");
    }
    return {};
}

} // namespace PanelRowSupport
