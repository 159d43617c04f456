#include "panel/PanelRowState.h"

#include "app/look/AppAppearanceController.h"
#include "panel/PanelLook.h"

PanelRowState::PanelRowState(QObject* parent) : QObject(parent), m_controller(&AppAppearanceController::shared()) {
    connect(m_controller, &AppAppearanceController::colorSchemeChanged, this, &PanelRowState::changed);
}

bool PanelRowState::dark() const { return m_controller && m_controller->isDark(); }

PanelRowSupport::Inputs PanelRowState::inputs() const {
    return {m_isEditing,           m_hasVisibility,     m_visible,           m_needsAttention,
            m_hasPermissionAction, m_hasAccessoryTitle, m_hasAccessoryAction};
}

bool PanelRowState::showsPermissionButton() const {
    return m_isToggle ? PanelRowSupport::toggleShowsPermissionButton(inputs())
                      : PanelRowSupport::tileShowsPermissionButton(inputs());
}

bool PanelRowState::showsAccessoryButton() const {
    return m_isToggle ? PanelRowSupport::toggleShowsAccessoryButton(inputs())
                      : PanelRowSupport::tileShowsAccessoryButton(inputs());
}

PanelRowSupport::Tone PanelRowState::iconTone() const {
    return m_isToggle ? PanelRowSupport::toggleIconTone(inputs(), m_isOn) : PanelRowSupport::tileIconTone(inputs());
}

QColor PanelRowState::iconColor() const { return PanelLook::toneColor(iconTone(), dark()); }

QColor PanelRowState::titleColor() const { return PanelLook::toneColor(PanelRowSupport::titleTone(inputs()), dark()); }

QColor PanelRowState::captionColor() const {
    return PanelLook::toneColor(PanelRowSupport::captionTone(inputs()), dark());
}
