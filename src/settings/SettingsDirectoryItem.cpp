#include "settings/SettingsDirectoryItem.h"

SettingsDirectoryItem::SettingsDirectoryItem(SettingsPage page, QString title, QString icon,
                                             const QStringList& plainKeywords,
                                             const QList<std::pair<AppFeature, QStringList>>& featureKeywords)
    : page(page), title(std::move(title)), icon(std::move(icon)), keywords(plainKeywords) {
    keywordFeatures.fill(std::nullopt, plainKeywords.size());
    for (const auto& [feature, titles] : featureKeywords) {
        keywords += titles;
        for (qsizetype index = 0; index < titles.size(); ++index)
            keywordFeatures.append(feature);
    }
}
