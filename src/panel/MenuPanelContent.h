#pragma once

#include "panel/PanelSectionID.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>

// The views that features put into the menu panel: the content of their section, and the
// monitor's detail page. A feature's module provides its view at start-up; a section without a
// view shows an empty area.
//
// A section view is a QML item with two properties it may declare: "collapsible" (false in the
// panel) and "notchPresentation" (true inside the island). The detail page gets "kind", the raw
// value of the metric it shows.
class MenuPanelContent {
public:
    static MenuPanelContent& shared();

    void provideSection(PanelSectionID section, const QUrl& view) { m_sections.insert(section, view); }
    QUrl sectionView(PanelSectionID section) const { return m_sections.value(section); }

    void provideMetricDetailView(const QUrl& view) { m_metricDetail = view; }
    QUrl metricDetailView() const { return m_metricDetail; }

private:
    QHash<PanelSectionID, QUrl> m_sections;
    QUrl m_metricDetail;
};
