#pragma once

#include "settings/SettingsSearchItem.h"

#include <QtCore/QString>
#include <optional>

// One row of the search results under a page.
struct SettingsSearchSuggestion {
    // Stable within the results: the page row, a matching entry under a page, or a matching
    // keyword of the page (by its position in the page's keywords).
    struct ID {
        enum class Kind { page, item, keyword };

        static ID forPage(SettingsPage page) { return ID{Kind::page, page, std::nullopt, 0}; }
        static ID forItem(SettingsPage page, const SettingsItemID& item) { return ID{Kind::item, page, item, 0}; }
        static ID forKeyword(SettingsPage page, int position) { return ID{Kind::keyword, page, std::nullopt, position}; }

        // A stable name for views.
        QString key() const;
        bool operator==(const ID&) const = default;

        Kind kind = Kind::page;
        SettingsPage page = SettingsPage::general;
        std::optional<SettingsItemID> item;
        int keyword = 0;
    };

    ID id;
    QString title;
    QString icon;
    // What the row stands for and leads to.
    SettingsSearchItem item;
    // When set, choosing the row opens the feature hub at this feature.
    std::optional<AppFeature> featureHubTarget;

    bool operator==(const SettingsSearchSuggestion&) const = default;
};
