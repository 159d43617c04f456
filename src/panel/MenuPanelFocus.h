#pragma once

#include "panel/MetricDetailKind.h"
#include "panel/PanelSectionID.h"

#include <QtCore/QObject>
#include <optional>

// What the panel should show: one section, one metric's detail page, or its normal section mode.
struct MenuPanelFocusTarget {
    enum class Kind { section, metric, normal };

    Kind kind = Kind::normal;
    PanelSectionID section = PanelSectionID::keepAwake; // for Kind::section
    MetricDetailKind metric = MetricDetailKind::cpu;    // for Kind::metric

    static MenuPanelFocusTarget ofSection(PanelSectionID id) { return {Kind::section, id, MetricDetailKind::cpu}; }
    static MenuPanelFocusTarget ofMetric(MetricDetailKind kind) { return {Kind::metric, PanelSectionID::keepAwake, kind}; }
    static MenuPanelFocusTarget normal() { return {}; }

    friend bool operator==(const MenuPanelFocusTarget& a, const MenuPanelFocusTarget& b) {
        if (a.kind != b.kind)
            return false;
        if (a.kind == Kind::section)
            return a.section == b.section;
        if (a.kind == Kind::metric)
            return a.metric == b.metric;
        return true;
    }
};

// A target with the number of the request that asked for it, so that asking twice for the same
// target is two different requests.
struct MenuPanelFocusRequest {
    MenuPanelFocusTarget target;
    qint64 serial = 0;
    friend bool operator==(const MenuPanelFocusRequest&, const MenuPanelFocusRequest&) = default;
};

// Where whoever opens the menu panel says what it should show before it appears: the status item
// opens it normally, a metric item on its metric's page, the island inside itself. The shell also
// says here whether the popover is shown and whether it is moving between menu-bar items.
// Main thread only; every assignment notifies, except an unchanged popover visibility.
class MenuPanelFocus : public QObject {
    Q_OBJECT
public:
    explicit MenuPanelFocus(QObject* parent = nullptr);
    static MenuPanelFocus& shared();

    // The latest request; once set it is never cleared.
    std::optional<MenuPanelFocusRequest> request() const { return m_request; }
    // The metric whose page the panel was last asked for and has not left.
    std::optional<MetricDetailKind> activeMetric() const { return m_activeMetric; }
    bool isSwitchingMetricAnchor() const { return m_switchingMetricAnchor; }
    bool popoverIsVisible() const { return m_popoverIsVisible; }
    qint64 serial() const { return m_serial; }

    void showNormalPanel();
    void focus(PanelSectionID section);
    void focus(MetricDetailKind kind);
    // Forgets the active metric; the request stays.
    void clearMetricFocus();
    void setPopoverVisible(bool visible);
    void setSwitchingMetricAnchor(bool switching);

Q_SIGNALS:
    void requestChanged();
    void activeMetricChanged();
    void switchingMetricAnchorChanged();
    void popoverVisibleChanged();

private:
    // The active metric is set before the request, so whoever reacts to the request sees it.
    void post(MenuPanelFocusTarget target, std::optional<MetricDetailKind> activeMetric);
    void setActiveMetric(std::optional<MetricDetailKind> kind);

    std::optional<MenuPanelFocusRequest> m_request;
    std::optional<MetricDetailKind> m_activeMetric;
    bool m_switchingMetricAnchor = false;
    bool m_popoverIsVisible = false;
    qint64 m_serial = 0;
};
