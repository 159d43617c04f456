#include "permissions/PermissionGuideWindow.h"

#include "app/hud/OverlayPanel.h"
#include "app/look/ViewEngine.h"
#include "app/look/WindowUtilities.h"
#include "permissions/PermissionGuideCardModel.h"
#include "permissions/PermissionsViews.h"
#include "platform/ui/Screens.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <cmath>

PermissionGuideWindow::PermissionGuideWindow(QQmlEngine* engine, platform::Screens& screens)
    : m_engine(engine), m_screens(screens) {}

PermissionGuideWindow::~PermissionGuideWindow() = default;

platform::Rect PermissionGuideWindow::cardFrame(const platform::Rect& visible, platform::Size size) {
    return platform::Rect(visible.maxX() - size.width - margin, visible.maxY() - size.height - margin, size.width,
                          size.height);
}

void PermissionGuideWindow::present(const Card& card) {
    auto* model = new PermissionGuideCardModel(card);
    const QUrl url = PermissionsViews::url(QStringLiteral("PermissionGuideCard"));
    QQuickItem* view = ViewEngine::makeView(m_engine ? *m_engine : ViewEngine::shared(), url, model, u"permission guide");
    if (!view)
        return;
    m_model = model;

    if (!m_panel)
        m_panel = std::make_unique<OverlayPanel>();
    m_panel->setView(view);
    view->setWidth(PermissionGuideCardModel::width);
    const QSizeF fitting = WindowUtilities::fittingSize(view);
    const platform::Size size{PermissionGuideCardModel::width, std::ceil(fitting.height())};
    // The screen with the focused window, not the one with the settings the user works in.
    const std::optional<platform::Screen> screen = m_screens.mainScreen();
    m_panel->setFrame(cardFrame(screen ? screen->visibleFrame : platform::Rect(), size));
    // The card grows when the hint to start over appears: the panel follows, its top edge stays.
    OverlayPanel* panel = m_panel.get();
    QObject::connect(view, &QQuickItem::implicitHeightChanged, view, [panel, view] {
        const platform::Rect frame = panel->frame();
        const double height = std::ceil(view->implicitHeight());
        panel->setFrame(platform::Rect(frame.minX(), frame.maxY() - height, frame.width(), height));
    });
    m_panel->orderFrontRegardless();
}

void PermissionGuideWindow::takeDown() {
    if (!m_panel)
        return;
    m_panel->orderOut();
    m_panel->removeView();
}
