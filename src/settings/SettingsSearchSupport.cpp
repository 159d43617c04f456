#include "settings/SettingsSearchSupport.h"

#include "core/localization/AppFeatureTexts.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/Strings.h"
#include "core/text/SearchFolding.h"
#include "settings/FeatureVisibilitySupport.h"
#include "settings/SettingsDirectoryTexts.h"

#include <QtCore/QHash>

namespace SettingsSearchSupport {

namespace {

const FeatureSettingsDestination featureHub{SettingsPage::features, std::nullopt};

bool isVisible(SettingsPage page, const IsAvailable& isAvailable) {
    return FeatureVisibilitySupport::isPageVisible(page, isAvailable);
}

// The entry is the page entry of its own destination page.
bool isOwnPageEntry(const SettingsSearchItem& item) {
    const auto page = item.id.asPage();
    return page && *page == item.destination.page;
}

bool holds(const QString& normalizedText, const QString& q) { return normalizedText.contains(q); }

std::optional<AppFeature> keywordFeature(const SettingsSearchItem& item, qsizetype position) {
    return position < item.keywordFeatures.size() ? item.keywordFeatures.at(position) : std::nullopt;
}

// The symbol of a feature as the search list shows it: its own entry's, else the one of the
// page it was folded into when that page follows the feature's symbol (the super key's follows
// the chosen key), else the catalogue's.
QString featureIcon(AppFeature feature, const QList<SettingsSearchItem>& items) {
    for (const SettingsSearchItem& item : items) {
        if (item.id == SettingsItemID::feature(feature))
            return item.icon;
    }
    if (feature == AppFeature::superKey) {
        for (const SettingsSearchItem& item : items) {
            if (item.id == SettingsItemID::page(SettingsPage::superKey))
                return item.icon;
        }
    }
    return symbolName(feature, std::nullopt);
}

void addUnlessTitled(QList<SettingsSearchSuggestion>& suggestions, SettingsSearchSuggestion candidate) {
    const QString title = normalized(candidate.title);
    for (const SettingsSearchSuggestion& existing : suggestions) {
        if (normalized(existing.title) == title)
            return;
    }
    suggestions.append(std::move(candidate));
}

// Folds a page that exists for one feature without a section into that feature's entry.
bool absorbs(const SettingsSearchItem& pageItem, const SettingsSearchItem& featureItem) {
    const auto page = pageItem.id.asPage();
    const auto feature = featureItem.id.asFeature();
    if (!page || *page != pageItem.destination.page || !feature || featureItem.feature != feature)
        return false;
    const FeatureSettingsDestination whole{*page, std::nullopt};
    if (featureItem.destination != pageItem.destination || pageItem.destination != whole)
        return false;
    std::optional<AppFeature> only;
    int count = 0;
    for (const AppFeature candidate : FeatureVisibilitySupport::features(*page)) {
        if (settingsDestination(candidate) == whole) {
            only = candidate;
            ++count;
        }
    }
    return count == 1 && only == feature;
}

} // namespace

QString normalized(const QString& text) { return SearchFolding::folded(text).trimmed(); }

QList<SettingsSearchItem> featureItems(const Strings& strings, AppLanguage language,
                                       const std::function<QString(AppFeature)>& title,
                                       const std::function<QString(AppFeature)>& icon) {
    const QString clipboardTitle =
        SettingsDirectoryTexts::clipboardHistoryTitle(strings, FeatureStrings::hub(language), language);
    QList<SettingsSearchItem> items;
    for (const AppFeature feature : allAppFeatures) {
        SettingsSearchItem item;
        item.id = SettingsItemID::feature(feature);
        item.destination = settingsDestination(feature);
        item.title = feature == AppFeature::clipboardHistory ? clipboardTitle : title(feature);
        item.icon = icon(feature);
        item.feature = feature;
        items.append(item);
    }
    return items;
}

QList<SettingsSearchItem> combinedItems(const QList<SettingsSearchItem>& pageItems,
                                        const QList<SettingsSearchItem>& featureItems) {
    QList<SettingsSearchItem> result;
    QList<bool> absorbed(featureItems.size(), false);
    for (SettingsSearchItem pageItem : pageItems) {
        for (qsizetype index = 0; index < featureItems.size(); ++index) {
            if (absorbs(pageItem, featureItems.at(index))) {
                pageItem.feature = featureItems.at(index).feature;
                break;
            }
        }
        result.append(pageItem);
    }
    for (qsizetype index = 0; index < featureItems.size(); ++index) {
        for (const SettingsSearchItem& pageItem : pageItems) {
            if (absorbs(pageItem, featureItems.at(index))) {
                absorbed[index] = true;
                break;
            }
        }
        if (!absorbed.at(index))
            result.append(featureItems.at(index));
    }
    return result;
}

SettingsSearchItem keyboardBrightnessShortcutItem(const Strings& strings, AppLanguage language) {
    const FeatureHubStrings& hub = FeatureStrings::hub(language);
    SettingsSearchItem item;
    item.id = SettingsItemID::setting(SettingsSectionAnchor::keyboardBrightnessShortcuts);
    item.destination = {SettingsPage::shortcuts, SettingsSectionAnchor::keyboardBrightnessShortcuts};
    item.title = SettingsDirectoryTexts::keyboardBrightnessShortcuts(strings, hub, language);
    item.icon = QStringLiteral("keyboard");
    item.keywords = {SettingsDirectoryTexts::keyboardLight(strings, hub, language),
                     SettingsDirectoryTexts::keyboardBrightnessDecrease(strings, hub, language),
                     SettingsDirectoryTexts::keyboardBrightnessIncrease(strings, hub, language)};
    item.feature = AppFeature::brightness;
    return item;
}

QList<std::pair<AppFeature, QStringList>> screenCaptureFeatureKeywords(const Strings& strings, AppLanguage language) {
    QList<std::pair<AppFeature, QStringList>> pairs;
    for (const auto& entry :
         SettingsDirectoryTexts::screenCaptureFeatureKeywords(strings, FeatureStrings::hub(language), language))
        pairs.append({entry.feature, entry.keywords});
    return pairs;
}

QStringList screenCaptureKeywords(const Strings& strings, AppLanguage language) {
    QStringList all;
    for (const auto& [feature, titles] : screenCaptureFeatureKeywords(strings, language))
        all += titles;
    return all;
}

QList<SettingsSearchItem> matchingItems(const QString& query, const QList<SettingsSearchItem>& items) {
    const QString q = normalized(query);
    if (q.isEmpty())
        return items;
    QList<SettingsSearchItem> exact;
    QList<SettingsSearchItem> titled;
    QList<SettingsSearchItem> byKeyword;
    for (const SettingsSearchItem& item : items) {
        const QString title = normalized(item.title);
        if (title == q)
            exact.append(item);
        else if (holds(title, q))
            titled.append(item);
        else if (std::any_of(item.keywords.begin(), item.keywords.end(),
                             [&q](const QString& keyword) { return holds(normalized(keyword), q); }))
            byKeyword.append(item);
    }
    return exact + titled + byKeyword;
}

bool matches(const QString& query, const QString& title, const QStringList& keywords) {
    const QString q = normalized(query);
    if (q.isEmpty() || holds(normalized(title), q))
        return true;
    return std::any_of(keywords.begin(), keywords.end(),
                       [&q](const QString& keyword) { return holds(normalized(keyword), q); });
}

QList<SettingsSearchGroup> groupedMatchingItems(const QString& query, const QList<SettingsSearchItem>& items,
                                                const IsAvailable& isAvailable) {
    const QString q = normalized(query);
    if (q.isEmpty())
        return {};

    // What can be shown: entries of hidden pages go, an uninstalled feature keeps only its title.
    QList<SettingsSearchItem> visible;
    for (const SettingsSearchItem& item : items) {
        const bool pageVisible = isVisible(item.destination.page, isAvailable);
        if (!item.feature || isAvailable(*item.feature) || (isOwnPageEntry(item) && pageVisible)) {
            if (pageVisible)
                visible.append(item);
            continue;
        }
        SettingsSearchItem titleOnly = item;
        titleOnly.keywords.clear();
        titleOnly.keywordFeatures.clear();
        visible.append(titleOnly);
    }

    QHash<SettingsPage, SettingsSearchItem> pageIndex;
    for (const SettingsSearchItem& item : visible) {
        if (isOwnPageEntry(item) && isVisible(item.destination.page, isAvailable) &&
            !pageIndex.contains(item.destination.page))
            pageIndex.insert(item.destination.page, item);
    }

    QList<SettingsPage> order;
    QHash<SettingsPage, SettingsSearchGroup> groups;
    for (const SettingsSearchItem& entry : matchingItems(query, visible)) {
        const SettingsPage destinationPage = entry.destination.page;
        const bool pageVisible = isVisible(destinationPage, isAvailable);
        SettingsPage m = SettingsPage::features;
        if (!entry.feature)
            m = pageVisible ? destinationPage : SettingsPage::features;
        else if (isAvailable(*entry.feature))
            m = destinationPage;
        else if (isOwnPageEntry(entry) && pageVisible)
            m = destinationPage;
        if (!pageIndex.contains(m))
            continue;
        if (!groups.contains(m)) {
            groups.insert(m, SettingsSearchGroup{pageIndex.value(m), false, {}});
            order.append(m);
        }
        SettingsSearchGroup& group = groups[m];

        if (entry.id == SettingsItemID::page(m)) {
            if (holds(normalized(entry.title), q))
                group.parentMatches = true;
            for (qsizetype position = 0; position < entry.keywords.size(); ++position) {
                const QString& keyword = entry.keywords.at(position);
                if (!holds(normalized(keyword), q))
                    continue;
                const std::optional<AppFeature> feature = keywordFeature(entry, position);
                SettingsSearchSuggestion candidate{SettingsSearchSuggestion::ID::forKeyword(m, int(position)), keyword,
                                                   group.pageItem.icon, group.pageItem, std::nullopt};
                if (feature) {
                    if (!isAvailable(*feature))
                        continue;
                    SettingsSearchItem featureEntry;
                    featureEntry.id = SettingsItemID::feature(*feature);
                    featureEntry.destination = settingsDestination(*feature);
                    featureEntry.title = keyword;
                    featureEntry.icon = featureIcon(*feature, items);
                    featureEntry.feature = feature;
                    candidate.item = featureEntry;
                    if (m == SettingsPage::features)
                        candidate.featureHubTarget = feature;
                }
                addUnlessTitled(group.suggestions, std::move(candidate));
            }
        } else {
            addUnlessTitled(group.suggestions, {SettingsSearchSuggestion::ID::forItem(m, entry.id), entry.title,
                                                entry.icon, entry, std::nullopt});
        }
    }

    QList<SettingsSearchGroup> result;
    for (const SettingsPage page : order) {
        const SettingsSearchGroup& group = groups[page];
        if (group.parentMatches || !group.suggestions.isEmpty())
            result.append(group);
    }
    return result;
}

Route route(const SettingsSearchItem& item, const IsAvailable& isAvailable) {
    const bool pageVisible = isVisible(item.destination.page, isAvailable);
    if (!item.feature)
        return pageVisible ? Route{item.destination, std::nullopt} : Route{featureHub, std::nullopt};
    if (isAvailable(*item.feature) || (isOwnPageEntry(item) && pageVisible)) {
        const bool onHub = item.destination.page == SettingsPage::features;
        return Route{item.destination, onHub ? item.feature : std::nullopt};
    }
    return Route{featureHub, item.feature};
}

Route route(const SettingsSearchSuggestion& suggestion, const IsAvailable& isAvailable) {
    if (suggestion.featureHubTarget)
        return Route{featureHub, suggestion.featureHubTarget};
    return route(suggestion.item, isAvailable);
}

std::optional<int> moveSelection(std::optional<int> index, int delta, int count) {
    if (count <= 0)
        return std::nullopt;
    const int start = index ? std::clamp(*index, 0, count - 1) : (delta < 0 ? 0 : count - 1);
    const int moved = (start + delta) % count;
    return moved < 0 ? moved + count : moved;
}

std::optional<int> clampedSelection(std::optional<int> index, int count) {
    if (count <= 0 || !index)
        return std::nullopt;
    return std::clamp(*index, 0, count - 1);
}

QList<QList<int>> filteredIndices(const QString& query, const QList<QStringList>& sections) {
    const QString q = normalized(query);
    QList<QList<int>> result;
    for (const QStringList& texts : sections) {
        QList<int> positions;
        for (qsizetype index = 0; index < texts.size(); ++index) {
            if (q.isEmpty() || holds(normalized(texts.at(index)), q))
                positions.append(int(index));
        }
        result.append(positions);
    }
    return result;
}

} // namespace SettingsSearchSupport
