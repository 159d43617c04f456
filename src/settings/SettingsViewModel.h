#pragma once

#include "settings/SettingsDirectoryCache.h"
#include "settings/SettingsRouter.h"
#include "settings/SettingsSearchGroup.h"
#include "settings/SettingsSectionFocus.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QSet>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FeatureRuntime;
class L10n;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The settings window's root view: the sidebar of sections and rows, the search over the
// catalogue with its keyboard selection, the back and forward buttons, and the page the router
// holds, kept on a page and section the sidebar can show. The catalogue is rebuilt only when the
// language, the super-key source or the installed features change. Every decision is made here;
// the view shows these properties and calls the invokables.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsViewModel)
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY textsChanged)
    Q_PROPERTY(QString clearFieldLabel READ clearFieldLabel NOTIFY textsChanged)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY textsChanged)
    Q_PROPERTY(QString forwardTitle READ forwardTitle NOTIFY textsChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY navigationChanged)
    // Section headers and rows in order: {kind: "header" | "row", sectionId, title, icon, key,
    // selected, collapsed}; the rows of a collapsed section are left out.
    Q_PROPERTY(QVariantList sidebarRows READ sidebarRows NOTIFY sidebarChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchChanged)
    Q_PROPERTY(bool hasSearchQuery READ hasSearchQuery NOTIFY searchChanged)
    // Per group its page row, then its rows: {kind: "page" | "entry", title, icon, key,
    // selectable, selected}.
    Q_PROPERTY(QVariantList searchRows READ searchRows NOTIFY searchChanged)
    Q_PROPERTY(int activeSearchIndex READ activeSearchIndexValue NOTIFY searchChanged)
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageDescription READ pageDescription NOTIFY pageChanged)
    // The page's sections: {anchor, rows: [{title, icon}]}.
    Q_PROPERTY(QVariantList pageSections READ pageSections NOTIFY pageChanged)
    // The view a feature area registered for the whole page; empty for a page of section cards.
    Q_PROPERTY(QUrl pageView READ pageView NOTIFY pageChanged)
    Q_PROPERTY(SettingsSectionFocus* sectionFocus READ sectionFocus CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY navigationChanged)

public:
    struct Services {
        SettingsRouter& router;
        platform::UserDefaults& defaults;
        platform::Clock& clock;
        FeatureRuntime& features;
        L10n& l10n;
        // Whether this machine has a keyboard light the application can drive.
        std::function<bool()> keyboardLightIsSupported;
        // The desktop asks for less motion.
        std::function<bool()> reduceMotion;
        // Whether a feature area filled the place (SettingsContentRegistry::hasContent of the
        // shared registry when not given).
        std::function<bool(const FeatureSettingsDestination&)> hasContent;
    };

    explicit SettingsViewModel(Services services, QObject* parent = nullptr);

    QString searchPlaceholder() const;
    QString clearFieldLabel() const;
    QString backTitle() const;
    QString forwardTitle() const;
    bool canGoBack() const;
    bool canGoForward() const;
    QVariantList sidebarRows() const { return m_sidebarRows; }
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& query);
    bool hasSearchQuery() const;
    QVariantList searchRows() const { return m_searchRows; }
    std::optional<int> activeSearchIndex() const { return m_activeSearchIndex; }
    int activeSearchIndexValue() const { return m_activeSearchIndex.value_or(-1); }
    QString pageKey() const { return rawValue(m_services.router.page()); }
    QString pageTitle() const { return m_pageTitle; }
    QString pageDescription() const { return m_pageDescription; }
    QVariantList pageSections() const { return m_pageSections; }
    QUrl pageView() const { return m_pageView; }
    SettingsSectionFocus* sectionFocus() const { return m_focus; }
    bool reduceMotion() const;

    // The rows the arrow keys move through: per group its page row when the page itself matched,
    // then its rows.
    QList<SettingsSearchSuggestion> selectableResults() const;
    const QList<SettingsSearchGroup>& searchGroups() const { return m_groups; }
    // The row that stands for the router's place (the first row when none does).
    std::optional<SettingsSidebarItem::ID> selectedSidebarItem() const;
    QSet<int> collapsedSectionIDs() const { return m_collapsed; }
    // A page all of whose features are uninstalled is hidden.
    bool isPageVisible(SettingsPage page) const;

    // A click on a sidebar row (by its key).
    Q_INVOKABLE void activateSidebarRow(const QString& key);
    Q_INVOKABLE void toggleSection(int sectionId);
    // A click on a row of searchRows.
    Q_INVOKABLE void activateSearchRow(int row);
    // Up, Down, Return and Enter typed in the search field; true when the key was used (it must
    // then not reach the field). Keys with modifiers and keys typed during an input method's
    // composition are never used.
    Q_INVOKABLE bool handleSearchKey(int key, int modifiers, bool composing);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();

Q_SIGNALS:
    void textsChanged();
    void navigationChanged();
    void sidebarChanged();
    void searchChanged();
    void pageChanged();
    // Scroll the sidebar to row `index` of sidebarRows, centred.
    void revealSidebarRow(int index);
    // Scroll the results the least that shows row `index` of searchRows.
    void revealSearchRow(int index, bool animated);

private:
    bool hasContent(const FeatureSettingsDestination& destination) const;
    SettingsDirectoryCache::Key cacheKey() const;
    SuperKeySource superKeySource() const;
    bool isAvailable(AppFeature feature) const;
    const QList<SettingsSidebarSection>& sidebarSections();
    const QList<SettingsSearchItem>& searchCatalogue();

    void ensureVisiblePage();
    void expandSelectedSection();
    void requestDidChange();
    void revealSelectedRowNextTurn();
    void activate(const SettingsSearchSuggestion& suggestion);
    void setActiveSearchIndex(std::optional<int> index, bool resultsChanged = false);

    void refreshSidebar();
    void refreshSearch();
    void refreshPage();

    Services m_services;
    SettingsDirectoryCache m_cache;
    SettingsSectionFocus* m_focus;
    QString m_searchQuery;
    std::optional<int> m_activeSearchIndex;
    QSet<int> m_collapsed;
    bool m_navigationFromSidebar = false;
    std::optional<SettingsPage> m_shownPage;

    QList<SettingsSearchGroup> m_groups;
    // The last results: their query as typed and the identities of their selectable rows.
    bool m_snapshotTaken = false;
    QString m_snapshotQuery;
    QStringList m_resultIDs;
    QVariantList m_sidebarRows;
    QVariantList m_searchRows;
    // For each search row, the suggestion it stands for and its place among the selectable ones.
    QList<std::pair<SettingsSearchSuggestion, int>> m_searchRowTargets;
    QString m_pageTitle;
    QString m_pageDescription;
    QVariantList m_pageSections;
    QUrl m_pageView;
};
