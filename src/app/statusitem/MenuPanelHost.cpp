#include "app/statusitem/MenuPanelHost.h"

#include "app/look/ViewEngine.h"
#include "app/statusitem/PopoverController.h"
#include "panel/MenuPanelContent.h"
#include "panel/MenuPanelFocus.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelViews.h"
#include "panel/PanelInteractionState.h"
#include "platform/core/Log.h"
#include "platform/ui/LinuxPopoverWindow.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

MenuPanelHost::MenuPanelHost(PopoverController& popover, platform::UserDefaults& defaults, platform::Screens& screens,
                             MenuPanelFocus& focus, PanelInteractionState& interaction, MenuPanelContent& content,
                             QObject* parent)
    : QObject(parent), m_popover(popover), m_focus(focus), m_interaction(interaction),
      m_model(new MenuPanelModel(defaults, screens, focus, interaction, content, this)) {
    popover.showNormalPanel = [&focus] { focus.showNormalPanel(); };
    popover.focusMetric = [&focus](const QString& kind) {
        if (const std::optional<MetricDetailKind> metric = metricDetailKindFromRaw(kind))
            focus.focus(*metric);
    };
    popover.activeMetric = [&focus]() -> std::optional<QString> {
        const std::optional<MetricDetailKind> metric = focus.activeMetric();
        return metric ? std::optional(rawValue(*metric)) : std::nullopt;
    };
    popover.clearMetricFocus = [&focus] { focus.clearMetricFocus(); };
    popover.preventsPopoverDismissal = [&interaction] { return interaction.preventsPopoverDismissal(); };
    popover.windowMade = [this](platform::PopoverWindow& window) { install(window); };

    connect(&popover, &PopoverController::popoverVisibleChanged, this, [this](bool visible) {
        m_focus.setPopoverVisible(visible);
        if (visible)
            m_model->appear();
    });
    connect(&popover, &PopoverController::switchingMetricAnchorChanged, this,
            [this](bool switching) { m_focus.setSwitchingMetricAnchor(switching); });
    connect(&popover, &PopoverController::anchorScreenChanged, this, [this] {
        m_interaction.anchorScreen = m_popover.anchorScreen();
        m_model->refreshHeightLimit();
    });
    connect(&popover, &PopoverController::popoverInteractionEnded, this, [this] { m_interaction.endInteraction(); });
    connect(&popover, &PopoverController::willShow, m_model, &MenuPanelModel::popoverWillShow);
    connect(&popover, &PopoverController::menuPanelWillShow, m_model, &MenuPanelModel::menuPanelWillShow);
    connect(&popover, &PopoverController::closingCleanUp, m_model, &MenuPanelModel::closingCleanUp);
    connect(m_model, &MenuPanelModel::changed, this, &MenuPanelHost::resizeWindow);
}

MenuPanelHost::MenuPanelHost(PopoverController& popover, platform::UserDefaults& defaults, platform::Screens& screens,
                             QObject* parent)
    : MenuPanelHost(popover, defaults, screens, MenuPanelFocus::shared(), PanelInteractionState::shared(),
                    MenuPanelContent::shared(), parent) {}

MenuPanelHost::~MenuPanelHost() {
    m_popover.showNormalPanel = nullptr;
    m_popover.clearMetricFocus = nullptr;
    m_popover.focusMetric = nullptr;
    m_popover.activeMetric = nullptr;
    m_popover.preventsPopoverDismissal = nullptr;
    m_popover.windowMade = nullptr;
    delete m_view;
}

void MenuPanelHost::install(platform::PopoverWindow& window) {
    m_window = &window;
    resizeWindow();
    auto* linux = qobject_cast<platform::LinuxPopoverWindow*>(&window);
    if (!linux)
        return;
    QQmlComponent component(&ViewEngine::shared(), MenuPanelViews::url(QStringLiteral("MenuPanelView")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model)}});
    m_view = qobject_cast<QQuickItem*>(made);
    if (!m_view) {
        qCWarning(lcApp) << "the menu panel could not be made:" << component.errorString();
        delete made;
        return;
    }
    QQmlEngine::setObjectOwnership(m_view, QQmlEngine::CppOwnership);
    m_view->setParentItem(linux->contentRoot());
}

void MenuPanelHost::resizeWindow() {
    if (m_window)
        m_window->setContentSize(platform::Size{m_model->panelWidth(), m_model->panelHeight()});
}
