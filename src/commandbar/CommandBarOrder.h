#pragma once

#include "commandbar/CommandBarEntry.h"
#include "commandbar/CommandBarQueryHabits.h"
#include "commandbar/CommandBarQueryMemory.h"
#include "commandbar/CommandBarUsage.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QCollator>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <algorithm>
#include <functional>
#include <optional>

// Inline completion: the query becomes the selected row's name without teaching the habits that
// name instead of what was typed.
namespace CommandBarCompletion {

QString completedQuery(QStringView current, const QString& title, const std::optional<QString>& matchTitle);
QString queryForLearning(const QString& current, const std::optional<QString>& beforeCompletion);
// The query typed before completion while the query is still the completed value.
std::optional<QString> retainedOriginal(const std::optional<QString>& beforeCompletion,
                                        const std::optional<QString>& completedValue, const QString& newQuery);

} // namespace CommandBarCompletion

// What the controller knows while it weighs the rows for one query.
struct CommandBarRankingContext {
    QString normalizedQuery;
    double now = 0;
    CommandBarUsageMap usage;
    CommandBarQueryHabits::PreparedQuery habitQuery;
    CommandBarQueryHabits::Store habits;
    CommandBarQueryMemory memory;
    QMap<QString, QString> aliases;
    QSet<QString> pins;
};

struct CommandBarWeights {
    int priority = 0;
    int boost = 0;
    friend bool operator==(const CommandBarWeights&, const CommandBarWeights&) = default;
};

namespace CommandBarOrder {

inline constexpr int activeBoost = 20;
inline constexpr int categoryResultLimit = 40;

// Priority: the alias hit or, for learned rows, the habit boost, whichever is larger. Boost: the
// usage boost, 20 when active, the alias hit again, the query memory, the source's bias and 60 when
// pinned.
CommandBarWeights weights(const CommandBarEntry& row, const CommandBarRankingContext& context);
// Inside one category only the habit counts, as priority.
CommandBarWeights categoryWeights(const CommandBarEntry& row, const CommandBarRankingContext& context);

} // namespace CommandBarOrder

// The rows' folded titles and keywords, kept per row id so that a keystroke only compares. A row's
// alias is matched as one of its keywords; clear the index when the aliases change.
class CommandBarIndex {
public:
    // The folded title (or match title) and the folded keywords followed by the folded alias.
    static CommandBarCandidate folded(const CommandBarEntry& row, const QMap<QString, QString>& aliases);
    // Folds what is new; rows whose id is known keep their folding.
    void update(const QList<CommandBarEntry>& rows, const QMap<QString, QString>& aliases);
    void clear() { m_folded.clear(); }
    qsizetype size() const { return m_folded.size(); }
    // The positions in `rows` of the matching rows, best first.
    QList<int> ranked(const QList<CommandBarEntry>& rows, QStringView query,
                      const CommandBarRankingContext& context) const;
    // A category's rows: the habit alone as priority, the first 40.
    QList<int> rankedInCategory(const QList<CommandBarEntry>& rows, QStringView query,
                                const CommandBarRankingContext& context) const;

private:
    using Weigh = CommandBarWeights (*)(const CommandBarEntry&, const CommandBarRankingContext&);
    QList<int> rankedWith(const QList<CommandBarEntry>& rows, QStringView query, const CommandBarRankingContext& context,
                          Weigh weigh) const;
    CommandBarCandidate candidate(const CommandBarEntry& row, int index, CommandBarWeights weights) const;
    QHash<QString, CommandBarCandidate> m_folded;
};

// The order of the application table in the bar's settings.
namespace CommandBarAppSort {

enum class Column { name, alias, shortcut, pinned };

// Items without the compared text go last in both directions; ties are ordered by title.
template <typename T>
QList<T> sorted(QList<T> items, Column column, bool ascending, const std::function<QString(const T&)>& title,
                const std::function<QString(const T&)>& key, const QMap<QString, QString>& aliases,
                const QMap<QString, GlobalShortcut>& shortcuts, const QSet<QString>& pins) {
    // The C locale compares code units and ignores the numeric mode; English collation stands in.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto compared = [&](const T& item) -> std::optional<QString> {
        switch (column) {
        case Column::name:
            return title(item);
        case Column::alias: {
            const QString alias = aliases.value(key(item));
            return alias.isEmpty() ? std::nullopt : std::optional<QString>(alias);
        }
        case Column::shortcut: {
            const auto it = shortcuts.constFind(key(item));
            return it == shortcuts.constEnd() ? std::nullopt : std::optional<QString>(it->displayString());
        }
        case Column::pinned:
            return std::nullopt;
        }
        return std::nullopt;
    };
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        if (column == Column::pinned) {
            const bool ap = pins.contains(key(a));
            const bool bp = pins.contains(key(b));
            if (ap != bp)
                return ascending ? ap : bp;
        } else {
            const std::optional<QString> at = compared(a);
            const std::optional<QString> bt = compared(b);
            if (at.has_value() != bt.has_value())
                return at.has_value();
            if (at) {
                const int order = collator.compare(*at, *bt);
                if (order != 0)
                    return ascending ? order < 0 : order > 0;
            }
        }
        return collator.compare(title(a), title(b)) < 0;
    });
    return items;
}

} // namespace CommandBarAppSort

// Which surface one showing of the bar is on; late results of an earlier showing are dropped.
class CommandBarPresentationLifecycle {
public:
    struct Surface {
        enum class Kind { loadingHome, home, hidden };
        Kind kind = Kind::hidden;
        QUuid presentation;
        static Surface loadingHome(QUuid id) { return {Kind::loadingHome, id}; }
        static Surface home(QUuid id) { return {Kind::home, id}; }
        static Surface hidden() { return {}; }
        friend bool operator==(const Surface&, const Surface&) = default;
    };

    const Surface& surface() const { return m_surface; }
    void beginHome(QUuid id) { m_surface = Surface::loadingHome(id); }
    void hide() { m_surface = Surface::hidden(); }
    bool isLoadingHome() const { return m_surface.kind == Surface::Kind::loadingHome; }
    bool acceptsHomeHydration(QUuid id, bool isVisible) const {
        return isVisible && m_surface == Surface::loadingHome(id);
    }
    bool acceptsHomeUpdates(QUuid id, bool isVisible) const { return isVisible && m_surface == Surface::home(id); }
    bool acceptsSharedCacheCompletion(QUuid startedBy, QUuid currentID, bool isVisible) const {
        return startedBy == currentID && acceptsHomeUpdates(currentID, isVisible);
    }
    void completeHomeHydration(QUuid id, bool isVisible) {
        if (acceptsHomeHydration(id, isVisible))
            m_surface = Surface::home(id);
    }

private:
    Surface m_surface;
};

// A row shortcut pressed before the rows of the current showing are ready.
class CommandBarDeferredRowShortcut {
public:
    void schedule(const QString& stableKey, QUuid presentation) { m_pending = {{presentation, stableKey}}; }
    void cancel() { m_pending.reset(); }
    std::optional<QString> key(QUuid presentation) const {
        if (!m_pending || m_pending->first != presentation)
            return std::nullopt;
        return m_pending->second;
    }
    std::optional<QString> take(QUuid presentation) {
        const std::optional<QString> found = key(presentation);
        if (found)
            m_pending.reset();
        return found;
    }

private:
    std::optional<std::pair<QUuid, QString>> m_pending;
};
