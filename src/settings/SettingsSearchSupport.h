#pragma once

#include "core/localization/AppLanguage.h"
#include "input/SuperKeySource.h"
#include "settings/SettingsSearchGroup.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <utility>

struct Strings;

// The settings search: its entries for features and special sections, matching and grouping by
// page, where a chosen result leads, and the keyboard selection over the results. Pure.
namespace SettingsSearchSupport {

using IsAvailable = std::function<bool(AppFeature)>;

// Where a chosen result leads: a place, and the feature the feature hub is to bring forward.
struct Route {
    FeatureSettingsDestination destination;
    std::optional<AppFeature> target;

    bool operator==(const Route&) const = default;
};

// The form in which texts are compared: folded (case, accents, width) and trimmed at both ends.
QString normalized(const QString& text);

// One entry per feature in catalogue order, titled by `title` (clipboard history by its own
// title) and shown with `icon`.
QList<SettingsSearchItem> featureItems(const Strings& strings, AppLanguage language,
                                       const std::function<QString(AppFeature)>& title,
                                       const std::function<QString(AppFeature)>& icon);
// Every page entry, a page that exists for one feature absorbing that feature's entry, then the
// feature entries not absorbed.
QList<SettingsSearchItem> combinedItems(const QList<SettingsSearchItem>& pageItems,
                                        const QList<SettingsSearchItem>& featureItems);
// The keyboard-brightness shortcuts on the shortcuts page, gated by the brightness feature.
SettingsSearchItem keyboardBrightnessShortcutItem(const Strings& strings, AppLanguage language);
// The titles of the four screen-capture features, per feature, and all of them in one list.
QList<std::pair<AppFeature, QStringList>> screenCaptureFeatureKeywords(const Strings& strings, AppLanguage language);
QStringList screenCaptureKeywords(const Strings& strings, AppLanguage language);

// The entries whose title or one of whose keywords holds the query: exact titles first, then
// titles that hold it, then keywords; all of them for an empty query.
QList<SettingsSearchItem> matchingItems(const QString& query, const QList<SettingsSearchItem>& items);
// The same test for one title and its keywords; true for an empty query.
bool matches(const QString& query, const QString& title, const QStringList& keywords);
// The results for the query, one group per page in the order pages first matched; nothing for
// an empty query. An uninstalled feature is found by its title alone, under the feature hub.
QList<SettingsSearchGroup> groupedMatchingItems(const QString& query, const QList<SettingsSearchItem>& items,
                                                const IsAvailable& isAvailable);

Route route(const SettingsSearchItem& item, const IsAvailable& isAvailable);
Route route(const SettingsSearchSuggestion& suggestion, const IsAvailable& isAvailable);

// The row `delta` rows from `index` among `count`, wrapping at both ends; from no selection, down
// starts at the first row and up at the last.
std::optional<int> moveSelection(std::optional<int> index, int delta, int count);
std::optional<int> clampedSelection(std::optional<int> index, int count);
// Keeps the selected row's identity across new results, else the nearest valid position.
template <class ID>
std::optional<int> reconciledSelection(std::optional<int> index, const QList<ID>& previousIDs,
                                       const QList<ID>& resultIDs) {
    if (resultIDs.isEmpty())
        return std::nullopt;
    if (!index)
        return 0;
    if (*index >= 0 && *index < previousIDs.size()) {
        const qsizetype found = resultIDs.indexOf(previousIDs.at(*index));
        if (found >= 0)
            return int(found);
    }
    return std::clamp(*index, 0, int(resultIDs.size()) - 1);
}
// For each list of texts, the positions of those that match the query (every position for an
// empty query).
QList<QList<int>> filteredIndices(const QString& query, const QList<QStringList>& sections);

} // namespace SettingsSearchSupport
