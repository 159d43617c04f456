#pragma once

#include "settings/SettingsSearchSuggestion.h"

#include <QtCore/QList>

// One page of search results: the page's own entry and the matching rows under it.
struct SettingsSearchGroup {
    SettingsSearchItem pageItem;
    // The page's own title matches the query.
    bool parentMatches = false;
    QList<SettingsSearchSuggestion> suggestions;

    // The row that stands for the page itself.
    SettingsSearchSuggestion parentSuggestion() const {
        return {SettingsSearchSuggestion::ID::forPage(pageItem.destination.page), pageItem.title, pageItem.icon, pageItem,
                std::nullopt};
    }

    bool operator==(const SettingsSearchGroup&) const = default;
};
