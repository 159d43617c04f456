#pragma once

#include "settings/SettingsPage.h"
#include "settings/SettingsSectionAnchor.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <optional>

// What feature areas show inside the settings window. A section's view fills the card of that
// section anchor; a page's view replaces the page's cards (pages without sections: About, the
// feature hub ...). Each area registers its views from its module; until one does, the window
// shows the section's card with the features that own it.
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

private:
    QHash<int, QUrl> m_sections;
    QHash<int, QUrl> m_pages;
};
