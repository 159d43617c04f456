#include "settings/SettingsContentRegistry.h"

SettingsContentRegistry& SettingsContentRegistry::shared() {
    static SettingsContentRegistry registry;
    return registry;
}

void SettingsContentRegistry::registerSection(SettingsSectionAnchor anchor, const QUrl& view) {
    m_sections.insert(int(anchor), view);
}

void SettingsContentRegistry::registerPage(SettingsPage page, const QUrl& view) { m_pages.insert(int(page), view); }

std::optional<QUrl> SettingsContentRegistry::sectionView(SettingsSectionAnchor anchor) const {
    const auto it = m_sections.constFind(int(anchor));
    return it == m_sections.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<QUrl> SettingsContentRegistry::pageView(SettingsPage page) const {
    const auto it = m_pages.constFind(int(page));
    return it == m_pages.constEnd() ? std::nullopt : std::optional(*it);
}
