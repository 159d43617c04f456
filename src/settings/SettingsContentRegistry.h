#pragma once

#include "settings/FeatureSettingsDestination.h"
#include "settings/SettingsPage.h"
#include "settings/SettingsSectionAnchor.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <optional>

// What feature areas show inside the settings window. A section's view fills the card of that
// section anchor; a page's view replaces the page's cards (pages without sections: About, the
// feature hub ...). Each area registers its views from its module. A place no area has filled
// yet is left out of the window (sidebar, search, cards) until its area arrives: hasContent()
// is that one rule.
//
// A view is a QML component of the area's own module. It gets no properties: it makes or reaches
// its own view model.
class SettingsContentRegistry {
public:
    static SettingsContentRegistry& shared();

    // A later registration of the same section or page replaces the earlier one.
    void registerSection(SettingsSectionAnchor anchor, const QUrl& view);
    void registerPage(SettingsPage page, const QUrl& view);

    std::optional<QUrl> sectionView(SettingsSectionAnchor anchor) const;
    std::optional<QUrl> pageView(SettingsPage page) const;

    // Whether the window has something to show at `destination`: the view of its section, or,
    // for a whole page, the page's view or the view of one of its sections. The tools the
    // general page hosts one at a time count only with a view of their own.
    bool hasContent(const FeatureSettingsDestination& destination) const;
    bool hasContent(SettingsPage page) const { return hasContent(FeatureSettingsDestination{page, std::nullopt}); }

private:
    QHash<int, QUrl> m_sections;
    QHash<int, QUrl> m_pages;
};
