#pragma once

#include "panel/MetricDetailKind.h"
#include "panel/PanelSectionID.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <functional>
#include <optional>
#include <vector>

// What the panel shows: a section, or the detail page of one metric.
struct MenuPanelPage {
    PanelSectionID section = PanelSectionID::keepAwake;
    std::optional<MetricDetailKind> metric;

    bool operator==(const MenuPanelPage&) const = default;
};

// A feature that follows what the panel shows (the system monitor samples what the page needs).
struct MenuPanelObserver {
    // The page shown: when the panel appears, before its popover shows, on every change of page;
    // none once the popover has closed for good (not while it only moves between metric items).
    std::function<void(const std::optional<MenuPanelPage>& page)> pageShown;
    // The popover is about to show.
    std::function<void()> willShow;
};

// The views that features put into the menu panel: the content of their section, and the
// monitor's detail page. A feature's module provides its view at start-up; a section without a
// view, or whose view has nothing to show yet, is left out of the panel (isBuilt). Features may
// also follow which page the panel shows.
//
// A section view is a QML item with two properties it may declare: "collapsible" (false in the
// panel) and "notchPresentation" (true inside the island). The detail page gets "kind", the raw
// value of the metric it shows.
class MenuPanelContent {
public:
    static MenuPanelContent& shared();

    // `hasContent`, where given, tells whether the view has anything to show now (a section of
    // tiles whose tools are all still to come has not).
    void provideSection(PanelSectionID section, const QUrl& view, std::function<bool()> hasContent = {});
    QUrl sectionView(PanelSectionID section) const { return m_sections.value(section); }
    bool isBuilt(PanelSectionID section) const;

    void provideMetricDetailView(const QUrl& view) { m_metricDetail = view; }
    QUrl metricDetailView() const { return m_metricDetail; }

    // Observers are told in the order they were added.
    void observe(MenuPanelObserver observer) { m_observers.push_back(std::move(observer)); }
    void notifyPageShown(const std::optional<MenuPanelPage>& page) const;
    void notifyWillShow() const;

private:
    QHash<PanelSectionID, QUrl> m_sections;
    QHash<PanelSectionID, std::function<bool()>> m_hasContent;
    QUrl m_metricDetail;
    std::vector<MenuPanelObserver> m_observers;
};
