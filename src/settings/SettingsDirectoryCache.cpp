#include "settings/SettingsDirectoryCache.h"

const QList<SettingsSidebarSection>& SettingsDirectoryCache::sections(
    const Key& key, const std::function<QList<SettingsSidebarSection>()>& build) {
    if (m_navigationKey != key) {
        m_sections = build();
        m_items.clear();
        for (const SettingsSidebarSection& section : m_sections)
            m_items += section.items;
        m_navigationKey = key;
    }
    return m_sections;
}

const QList<SettingsSearchItem>& SettingsDirectoryCache::searchItems(
    const Key& key, const std::function<QList<SettingsSearchItem>()>& build) {
    if (m_searchKey != key) {
        m_searchItems = build();
        m_searchKey = key;
    }
    return m_searchItems;
}
