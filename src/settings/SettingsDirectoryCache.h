#pragma once

#include "core/localization/AppLanguage.h"
#include "input/SuperKeySource.h"
#include "settings/SettingsSearchItem.h"
#include "settings/SettingsSidebarItem.h"

#include <QtCore/QList>
#include <functional>
#include <optional>

// The settings window's memo of the catalogue: the sidebar and the search list, each rebuilt only
// when the language, the super-key source or the installed features changed since it was built.
class SettingsDirectoryCache {
public:
    struct Key {
        AppLanguage language = AppLanguage::enUS;
        SuperKeySource superKeySource = SuperKeySource::capsLock;
        // The feature runtime's revision: it changes with every install or removal.
        int featureRevision = 0;

        bool operator==(const Key&) const = default;
    };

    // The sidebar for `key`, from `build` only when the key differs from the last one.
    const QList<SettingsSidebarSection>& sections(const Key& key,
                                                  const std::function<QList<SettingsSidebarSection>()>& build);
    // Every row of those sections, in order.
    const QList<SettingsSidebarItem>& items() const { return m_items; }
    // The search list for `key`, built the same way and independently of the sidebar.
    const QList<SettingsSearchItem>& searchItems(const Key& key, const std::function<QList<SettingsSearchItem>()>& build);

private:
    std::optional<Key> m_navigationKey;
    QList<SettingsSidebarSection> m_sections;
    QList<SettingsSidebarItem> m_items;
    std::optional<Key> m_searchKey;
    QList<SettingsSearchItem> m_searchItems;
};
