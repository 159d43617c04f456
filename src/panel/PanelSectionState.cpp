#include "panel/PanelSectionState.h"

#include "core/localization/L10n.h"
#include "core/localization/Strings.h"
#include "panel/PanelLayout.h"
#include "platform/Platform.h"

PanelSectionState::PanelSectionState(QObject* parent)
    : PanelSectionState(platform::Platform::shared().userDefaults(), parent) {}

PanelSectionState::PanelSectionState(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults) {
    connect(&L10n::shared(), &L10n::languageChanged, this, &PanelSectionState::changed);
}

void PanelSectionState::setSection(const QString& section) {
    if (section == m_section)
        return;
    m_section = section;
    Q_EMIT sectionChanged();
    readCollapsed();
}

void PanelSectionState::readCollapsed() {
    const std::optional<PanelSectionID> id = panelSectionFromRaw(m_section);
    m_collapsed = id && PanelLayout::isCollapsed(m_defaults, *id);
    Q_EMIT changed();
}

void PanelSectionState::storeCollapsed(bool collapsed) {
    m_collapsed = collapsed;
    if (const std::optional<PanelSectionID> id = panelSectionFromRaw(m_section))
        PanelLayout::setCollapsed(m_defaults, collapsed, *id);
}

void PanelSectionState::setCollapsible(bool collapsible) {
    if (collapsible == m_collapsible)
        return;
    m_collapsible = collapsible;
    Q_EMIT changed();
}

void PanelSectionState::setSupportsEditing(bool supports) {
    if (supports == m_supportsEditing)
        return;
    m_supportsEditing = supports;
    Q_EMIT changed();
}

void PanelSectionState::setEditButtonVisible(bool visible) {
    if (visible == m_editButtonVisible)
        return;
    m_editButtonVisible = visible;
    Q_EMIT changed();
}

QString PanelSectionState::editHelp() const {
    return isEditing() ? L10n::shared().s().uninstallerDoneTitle : L10n::shared().s().menuEdit;
}

QString PanelSectionState::resetHelp() const { return L10n::shared().s().mixerOutputDefault; }

void PanelSectionState::toggleCollapsed() {
    if (!m_collapsible)
        return;
    storeCollapsed(!m_collapsed);
    Q_EMIT changed();
}

void PanelSectionState::toggleEditing() {
    if (!m_supportsEditing || !m_editButtonVisible)
        return;
    if (m_collapsed)
        storeCollapsed(false);
    m_editing = !m_editing;
    Q_EMIT changed();
}
