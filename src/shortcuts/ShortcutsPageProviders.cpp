#include "shortcuts/ShortcutsPageProviders.h"

ShortcutsPageProviders& ShortcutsPageProviders::shared() {
    static ShortcutsPageProviders providers;
    return providers;
}

void ShortcutsPageProviders::provide(AppFeature feature, ShortcutsPageEntry entry) {
    m_entries[feature] = std::move(entry);
    notifyChanged();
}

const ShortcutsPageEntry* ShortcutsPageProviders::entry(AppFeature feature) const {
    const auto found = m_entries.find(feature);
    return found == m_entries.end() ? nullptr : &found->second;
}
