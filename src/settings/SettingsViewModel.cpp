#include "settings/SettingsViewModel.h"

#include "core/features/FeatureRuntime.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "platform/core/Clock.h"
#include "platform/settings/UserDefaults.h"
#include "settings/FeatureVisibilitySupport.h"
#include "settings/SettingsContentRegistry.h"
#include "settings/SettingsDirectory.h"
#include "settings/SettingsPageFrameSupport.h"
#include "settings/SettingsSearchSupport.h"
#include "settings/SettingsSidebarSupport.h"

#include <QtCore/QPointer>

namespace {

const QString superKeySourceKey = QStringLiteral("superKeySource");

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> fields) {
    QVariantMap map;
    for (const auto& [name, value] : fields)
        map.insert(QLatin1String(name), value);
    return map;
}

} // namespace

SettingsViewModel::SettingsViewModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    if (!m_services.keyboardLightIsSupported)
        m_services.keyboardLightIsSupported = [] { return false; };
    if (!m_services.reduceMotion)
        m_services.reduceMotion = [] { return false; };
    m_focus = new SettingsSectionFocus(m_services.router, m_services.clock, m_services.reduceMotion, this);

    SettingsRouter& router = m_services.router;
    const auto placeChanged = [this] {
        refreshSidebar();
        refreshPage();
        Q_EMIT navigationChanged();
    };
    connect(&router, &SettingsRouter::pageChanged, this, placeChanged);
    connect(&router, &SettingsRouter::destinationChanged, this, placeChanged);
    connect(&router, &SettingsRouter::sidebarFeatureChanged, this, [this] { refreshSidebar(); });
    connect(&router, &SettingsRouter::requestIDChanged, this, [this] { requestDidChange(); });
    connect(&m_services.features, &FeatureRuntime::revisionChanged, this, [this] {
        ensureVisiblePage();
        refreshSidebar();
        refreshSearch();
        refreshPage();
        Q_EMIT navigationChanged();
    });
    const auto catalogueChanged = [this] {
        refreshSidebar();
        refreshSearch();
        refreshPage();
    };
    connect(&m_services.l10n, &L10n::languageChanged, this, [this, catalogueChanged] {
        Q_EMIT textsChanged();
        catalogueChanged();
    });
    connect(&m_services.defaults, &platform::UserDefaults::valuesChanged, this,
            [catalogueChanged](const QStringList& keys) {
                if (keys.contains(superKeySourceKey))
                    catalogueChanged();
            });

    // As the window first shows its view.
    ensureVisiblePage();
    expandSelectedSection();
    refreshSidebar();
    refreshSearch();
    refreshPage();
}

// Texts.

QString SettingsViewModel::searchPlaceholder() const { return m_services.l10n.s().settingsSearchPlaceholder; }
QString SettingsViewModel::clearFieldLabel() const { return m_services.l10n.s().urlCleanerClearButton; }
QString SettingsViewModel::backTitle() const {
    return FeatureStrings::settingsNavigation(m_services.l10n.language()).back;
}
QString SettingsViewModel::forwardTitle() const {
    return FeatureStrings::settingsNavigation(m_services.l10n.language()).forward;
}

// The catalogue.

SuperKeySource SettingsViewModel::superKeySource() const {
    return SuperKeySourceSupport::sanitized(m_services.defaults.stringValue(superKeySourceKey));
}

SettingsDirectoryCache::Key SettingsViewModel::cacheKey() const {
    return {m_services.l10n.language(), superKeySource(), m_services.features.revision()};
}

bool SettingsViewModel::hasContent(const FeatureSettingsDestination& destination) const {
    return m_services.hasContent ? m_services.hasContent(destination)
                                 : SettingsContentRegistry::shared().hasContent(destination);
}

// A feature whose settings view is not part of this build is left out like an uninstalled one.
bool SettingsViewModel::isAvailable(AppFeature feature) const {
    return ::isAvailable(feature, m_services.defaults) &&
           hasContent(settingsDestination(feature));
}

bool SettingsViewModel::isPageVisible(SettingsPage page) const {
    return hasContent(FeatureSettingsDestination{page, std::nullopt}) &&
           FeatureVisibilitySupport::isPageVisible(page, [this](AppFeature f) { return isAvailable(f); });
}

bool SettingsViewModel::reduceMotion() const { return m_services.reduceMotion(); }

const QList<SettingsSidebarSection>& SettingsViewModel::sidebarSections() {
    const SettingsDirectoryCache::Key key = cacheKey();
    return m_cache.sections(key, [this, key] {
        QList<SettingsSidebarSection> sections = SettingsDirectory::sidebarSections(
            Strings::forLanguage(key.language), key.language, key.superKeySource,
            [this](AppFeature f) { return isAvailable(f); }, m_services.keyboardLightIsSupported());
        for (SettingsSidebarSection& section : sections)
            section.items.removeIf([this](const SettingsSidebarItem& item) { return !hasContent(item.destination); });
        sections.removeIf([](const SettingsSidebarSection& section) { return section.items.isEmpty(); });
        return sections;
    });
}

const QList<SettingsSearchItem>& SettingsViewModel::searchCatalogue() {
    const SettingsDirectoryCache::Key key = cacheKey();
    return m_cache.searchItems(key, [this, key] {
        QList<SettingsSearchItem> items = SettingsDirectory::searchItems(
            Strings::forLanguage(key.language), key.language, key.superKeySource, m_services.keyboardLightIsSupported());
        items.removeIf([this](const SettingsSearchItem& item) { return !hasContent(item.destination); });
        return items;
    });
}

std::optional<SettingsSidebarItem::ID> SettingsViewModel::selectedSidebarItem() const {
    const SettingsRouter& router = m_services.router;
    std::optional<SettingsSidebarItem::ID> preferred;
    if (router.sidebarFeature())
        preferred = SettingsItemID::feature(*router.sidebarFeature());
    const auto selected = SettingsSidebarSupport::selection(router.destination(), m_cache.items(), preferred);
    if (selected)
        return selected;
    if (m_cache.items().isEmpty())
        return std::nullopt;
    return m_cache.items().first().id;
}

// Navigation.

bool SettingsViewModel::canGoBack() const {
    return m_services.router.canGoBack([this](SettingsPage page) { return isPageVisible(page); });
}

bool SettingsViewModel::canGoForward() const {
    return m_services.router.canGoForward([this](SettingsPage page) { return isPageVisible(page); });
}

void SettingsViewModel::goBack() {
    m_services.router.goBack([this](SettingsPage page) { return isPageVisible(page); });
}

void SettingsViewModel::goForward() {
    m_services.router.goForward([this](SettingsPage page) { return isPageVisible(page); });
}

void SettingsViewModel::ensureVisiblePage() {
    SettingsRouter& router = m_services.router;
    if (!isPageVisible(router.page())) {
        router.setPage(SettingsPage::features);
        return;
    }
    const FeatureSettingsDestination destination = router.destination();
    if (!destination.sectionAnchor)
        return;
    const QList<SettingsSidebarItem> items = [this] {
        sidebarSections();
        return m_cache.items();
    }();
    for (const SettingsSidebarItem& item : items) {
        if (item.destination == destination)
            return;
    }
    if (destination.page == SettingsPage::energy) {
        for (const SettingsSidebarItem& item : items) {
            if (item.destination.page == SettingsPage::energy) {
                router.request(item.destination, std::nullopt, std::nullopt, true);
                return;
            }
        }
    } else if (destination.page == SettingsPage::general) {
        router.request({SettingsPage::general, std::nullopt}, std::nullopt, std::nullopt, true);
    }
}

void SettingsViewModel::expandSelectedSection() {
    const auto selected = selectedSidebarItem();
    if (!selected)
        return;
    for (const SettingsSidebarSection& section : sidebarSections()) {
        for (const SettingsSidebarItem& item : section.items) {
            if (item.id == *selected) {
                if (m_collapsed.remove(section.id))
                    refreshSidebar();
                return;
            }
        }
    }
}

void SettingsViewModel::requestDidChange() {
    setSearchQuery(QString());
    setActiveSearchIndex(std::nullopt);
    ensureVisiblePage();
    Q_EMIT navigationChanged();

    const bool fromSidebar = m_navigationFromSidebar;
    m_navigationFromSidebar = false;
    if (fromSidebar)
        return;
    expandSelectedSection();
    revealSelectedRowNextTurn();
}

void SettingsViewModel::revealSelectedRowNextTurn() {
    QPointer<SettingsViewModel> self(this);
    m_services.clock.schedule(0, [self] {
        if (!self || self->hasSearchQuery())
            return;
        const auto selected = self->selectedSidebarItem();
        if (!selected)
            return;
        const QString key = selected->key();
        for (qsizetype index = 0; index < self->m_sidebarRows.size(); ++index) {
            if (self->m_sidebarRows.at(index).toMap().value(QStringLiteral("key")).toString() == key) {
                Q_EMIT self->revealSidebarRow(int(index));
                return;
            }
        }
    });
}

void SettingsViewModel::activateSidebarRow(const QString& key) {
    for (const SettingsSidebarItem& item : m_cache.items()) {
        if (item.id.key() != key)
            continue;
        m_navigationFromSidebar = true;
        m_services.router.request(item.destination, std::nullopt, item.id.asFeature(), false);
        return;
    }
}

void SettingsViewModel::toggleSection(int sectionId) {
    if (!m_collapsed.remove(sectionId))
        m_collapsed.insert(sectionId);
    refreshSidebar();
}

// Search.

bool SettingsViewModel::hasSearchQuery() const { return !m_searchQuery.trimmed().isEmpty(); }

void SettingsViewModel::setSearchQuery(const QString& query) {
    if (query == m_searchQuery)
        return;
    const bool wasSearching = hasSearchQuery();
    m_searchQuery = query;
    refreshSearch();
    if (wasSearching && !hasSearchQuery()) {
        expandSelectedSection();
        revealSelectedRowNextTurn();
    }
}

void SettingsViewModel::clearSearch() { setSearchQuery(QString()); }

QList<SettingsSearchSuggestion> SettingsViewModel::selectableResults() const {
    QList<SettingsSearchSuggestion> items;
    for (const SettingsSearchGroup& group : m_groups) {
        if (group.parentMatches)
            items.append(group.parentSuggestion());
        items += group.suggestions;
    }
    return items;
}

void SettingsViewModel::refreshSearch() {
    if (hasSearchQuery())
        m_groups = SettingsSearchSupport::groupedMatchingItems(m_searchQuery, searchCatalogue(),
                                                               [this](AppFeature f) { return isAvailable(f); });
    else
        m_groups.clear();
    const QList<SettingsSearchSuggestion> items = selectableResults();
    QStringList ids;
    for (const SettingsSearchSuggestion& item : items)
        ids.append(item.id.key());

    m_searchRowTargets.clear();
    int selectable = 0;
    for (const SettingsSearchGroup& group : m_groups) {
        m_searchRowTargets.append({group.parentSuggestion(), group.parentMatches ? selectable++ : -1});
        for (const SettingsSearchSuggestion& suggestion : group.suggestions)
            m_searchRowTargets.append({suggestion, selectable++});
    }

    // The keyboard selection follows a change of the results: the first row for a new query, the
    // same row (or the nearest place) for new results of the same query.
    std::optional<int> index = m_activeSearchIndex;
    const QString previousQuery = m_snapshotTaken ? m_snapshotQuery : m_searchQuery;
    const QStringList previousIDs = m_snapshotTaken ? m_resultIDs : ids;
    if (!m_snapshotTaken || previousQuery != m_searchQuery || previousIDs != ids) {
        if (m_searchQuery.trimmed().isEmpty() || ids.isEmpty())
            index.reset();
        else if (previousQuery == m_searchQuery)
            index = previousIDs == ids ? index
                                       : SettingsSearchSupport::reconciledSelection(index, previousIDs, ids);
        else
            index = 0;
    }
    m_snapshotTaken = true;
    m_snapshotQuery = m_searchQuery;
    m_resultIDs = ids;
    setActiveSearchIndex(index, true);
}

void SettingsViewModel::setActiveSearchIndex(std::optional<int> index, bool resultsChanged) {
    const bool changed = index != m_activeSearchIndex;
    m_activeSearchIndex = index;
    if (changed || resultsChanged) {
        m_searchRows.clear();
        for (const auto& [suggestion, position] : m_searchRowTargets) {
            const bool isPage = suggestion.id.kind == SettingsSearchSuggestion::ID::Kind::page;
            m_searchRows.append(row({{"kind", isPage ? QStringLiteral("page") : QStringLiteral("entry")},
                                     {"title", suggestion.title},
                                     {"icon", suggestion.icon},
                                     {"key", suggestion.id.key()},
                                     {"selectable", position >= 0},
                                     {"selected", position >= 0 && m_activeSearchIndex == position}}));
        }
        Q_EMIT searchChanged();
    }
    if (!changed || !index)
        return;
    for (qsizetype row = 0; row < m_searchRowTargets.size(); ++row) {
        if (m_searchRowTargets.at(row).second == *index) {
            Q_EMIT revealSearchRow(int(row), !reduceMotion());
            return;
        }
    }
}

bool SettingsViewModel::handleSearchKey(int key, int modifiers, bool composing) {
    const auto held = Qt::KeyboardModifiers(modifiers) &
                      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (composing || held)
        return false;
    const QList<SettingsSearchSuggestion> items = selectableResults();
    const int count = int(items.size());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_activeSearchIndex || *m_activeSearchIndex < 0 || *m_activeSearchIndex >= count)
            return false;
        activate(items.at(*m_activeSearchIndex));
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (count == 0)
            return false;
        setActiveSearchIndex(SettingsSearchSupport::moveSelection(m_activeSearchIndex, key == Qt::Key_Down ? 1 : -1, count));
        return true;
    default:
        return false;
    }
}

void SettingsViewModel::activateSearchRow(int row) {
    if (row < 0 || row >= m_searchRowTargets.size())
        return;
    activate(m_searchRowTargets.at(row).first);
}

void SettingsViewModel::activate(const SettingsSearchSuggestion& suggestion) {
    setActiveSearchIndex(std::nullopt);
    const auto route = SettingsSearchSupport::route(suggestion, [this](AppFeature f) { return isAvailable(f); });
    m_services.router.request(route.destination, route.target, suggestion.item.feature, false);
}

// What is shown.

void SettingsViewModel::refreshSidebar() {
    const QList<SettingsSidebarSection>& sections = sidebarSections();
    const SettingsRouter& router = m_services.router;
    std::optional<SettingsSidebarItem::ID> preferred;
    if (router.sidebarFeature())
        preferred = SettingsItemID::feature(*router.sidebarFeature());
    const auto selection = SettingsSidebarSupport::selection(router.destination(), m_cache.items(), preferred);

    QVariantList rows;
    for (const SettingsSidebarSection& section : sections) {
        const bool collapsed = m_collapsed.contains(section.id);
        rows.append(row({{"kind", QStringLiteral("header")},
                         {"sectionId", section.id},
                         {"title", section.title},
                         {"collapsed", collapsed}}));
        if (collapsed)
            continue;
        for (const SettingsSidebarItem& item : section.items) {
            rows.append(row({{"kind", QStringLiteral("row")},
                             {"sectionId", section.id},
                             {"title", item.title},
                             {"icon", item.icon},
                             {"key", item.id.key()},
                             {"selected", selection == item.id}}));
        }
    }
    if (rows != m_sidebarRows) {
        m_sidebarRows = rows;
        Q_EMIT sidebarChanged();
    }
}

void SettingsViewModel::refreshPage() {
    const SettingsPage page = m_services.router.page();
    sidebarSections();
    const AppLanguage language = m_services.l10n.language();
    const auto frame = SettingsPageFrameSupport::frame(
        m_services.router.destination(), m_cache.items(), [this](AppFeature f) { return isAvailable(f); },
        Strings::forLanguage(language), language, superKeySource());
    m_pageTitle = frame.title;
    m_pageDescription = frame.description;
    const SettingsContentRegistry& content = SettingsContentRegistry::shared();
    m_pageView = content.pageView(page).value_or(QUrl());
    m_pageSections.clear();
    for (const auto& section : frame.sections) {
        QVariantList rows;
        for (const auto& line : section.rows)
            rows.append(row({{"title", line.title}, {"icon", line.icon}}));
        m_pageSections.append(row({{"anchor", rawValue(section.anchor)},
                                   {"rows", rows},
                                   {"view", content.sectionView(section.anchor).value_or(QUrl())}}));
    }
    Q_EMIT pageChanged();
    if (m_shownPage != page) {
        m_shownPage = page;
        m_focus->show(page);
    }
}
