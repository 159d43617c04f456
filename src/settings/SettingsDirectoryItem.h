#pragma once

#include "core/features/AppFeature.h"
#include "settings/SettingsPage.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <utility>

// One page of the settings catalogue with the words that find it.
struct SettingsDirectoryItem {
    SettingsPage page = SettingsPage::general;
    QString title;
    QString icon;
    // The plain keywords, then the keywords of each feature the page hosts.
    QStringList keywords;
    // Parallel to `keywords`: the feature each keyword belongs to, or none.
    QList<std::optional<AppFeature>> keywordFeatures;

    SettingsDirectoryItem() = default;
    SettingsDirectoryItem(SettingsPage page, QString title, QString icon, const QStringList& keywords,
                          const QList<std::pair<AppFeature, QStringList>>& featureKeywords = {});

    bool operator==(const SettingsDirectoryItem&) const = default;
};

// One category of the catalogue: a title and its pages in order.
struct SettingsDirectoryCategory {
    QString title;
    QList<SettingsDirectoryItem> items;
};
