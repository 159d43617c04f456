#include "panel/MenuPanelFocus.h"

MenuPanelFocus::MenuPanelFocus(QObject* parent) : QObject(parent) {}

MenuPanelFocus& MenuPanelFocus::shared() {
    static MenuPanelFocus* focus = new MenuPanelFocus();
    return *focus;
}

void MenuPanelFocus::post(MenuPanelFocusTarget target, std::optional<MetricDetailKind> activeMetric) {
    ++m_serial;
    setActiveMetric(activeMetric);
    m_request = MenuPanelFocusRequest{target, m_serial};
    Q_EMIT requestChanged();
}

void MenuPanelFocus::setActiveMetric(std::optional<MetricDetailKind> kind) {
    m_activeMetric = kind;
    Q_EMIT activeMetricChanged();
}

void MenuPanelFocus::showNormalPanel() { post(MenuPanelFocusTarget::normal(), std::nullopt); }

void MenuPanelFocus::focus(PanelSectionID section) { post(MenuPanelFocusTarget::ofSection(section), std::nullopt); }

void MenuPanelFocus::focus(MetricDetailKind kind) { post(MenuPanelFocusTarget::ofMetric(kind), kind); }

void MenuPanelFocus::clearMetricFocus() { setActiveMetric(std::nullopt); }

void MenuPanelFocus::setPopoverVisible(bool visible) {
    if (visible == m_popoverIsVisible)
        return;
    m_popoverIsVisible = visible;
    Q_EMIT popoverVisibleChanged();
}

void MenuPanelFocus::setSwitchingMetricAnchor(bool switching) {
    m_switchingMetricAnchor = switching;
    Q_EMIT switchingMetricAnchorChanged();
}
