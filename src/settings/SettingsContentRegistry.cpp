#include "settings/SettingsContentRegistry.h"

#include "settings/SettingsPageFrameSupport.h"

#include <algorithm>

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

bool SettingsContentRegistry::hasContent(const FeatureSettingsDestination& destination) const {
    if (const auto anchor = destination.sectionAnchor) {
        if (m_sections.contains(int(*anchor)))
            return true;
        return m_pages.contains(int(destination.page)) && !SettingsPageFrameSupport::isGeneralToolAnchor(*anchor);
    }
    if (m_pages.contains(int(destination.page)))
        return true;
    return std::any_of(allSettingsSectionAnchors.begin(), allSettingsSectionAnchors.end(),
                       [this, &destination](SettingsSectionAnchor anchor) {
                           return page(anchor) == destination.page && m_sections.contains(int(anchor));
                       });
}
