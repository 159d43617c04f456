#include "app/hud/OverlayPanel.h"

#include "platform/ui/HelperWindow.h"
#include "platform/ui/LinuxScreens.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

OverlayPanel::OverlayPanel() : OverlayPanel(Options{}) {}

OverlayPanel::OverlayPanel(Options options) : m_canBecomeKey(options.canBecomeKey) {
    Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (!options.canBecomeKey)
        f |= Qt::WindowDoesNotAcceptFocus;
    if (options.ignoresMouseEvents)
        f |= Qt::WindowTransparentForInput;
    if (!options.hasShadow)
        f |= Qt::NoDropShadowWindowHint;
    setFlags(f);
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setColor(Qt::transparent);
}

OverlayPanel::~OverlayPanel() { removeView(); }

void OverlayPanel::setIgnoresMouseEvents(bool ignores) {
    if (ignores != ignoresMouseEvents())
        setFlag(Qt::WindowTransparentForInput, ignores);
}

void OverlayPanel::setHasShadow(bool shadow) {
    if (shadow != hasShadow())
        setFlag(Qt::NoDropShadowWindowHint, !shadow);
}

void OverlayPanel::setView(QQuickItem* view) {
    if (view == m_view)
        return;
    removeView();
    m_view = view;
    if (!view)
        return;
    view->setParentItem(contentItem());
    view->setParent(this);
    view->setPosition(QPointF(0, 0));
    view->setSize(size());
}

void OverlayPanel::removeView() {
    if (QQuickItem* old = m_view.data()) {
        m_view = nullptr;
        old->setParentItem(nullptr);
        // Later, as the view may be running one of its own handlers (a button that ends it).
        old->deleteLater();
    }
}

void OverlayPanel::setFrame(const platform::Rect& frame) {
    setGeometry(platform::LinuxScreens::toQt(frame).toRect());
    if (m_view)
        m_view->setSize(size());
}

platform::Rect OverlayPanel::frame() const { return platform::LinuxScreens::toGlobal(QRectF(geometry())); }

void OverlayPanel::orderFrontRegardless() {
    if (!isVisible()) {
        platform::markHelperWindow(this);
        show(); // a window being mapped comes up in front
        return;
    }
    // Windows without a window system (offscreen) have no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
}

void OverlayPanel::makeKeyAndOrderFront() {
    orderFrontRegardless();
    if (m_canBecomeKey)
        requestActivate();
}

void OverlayPanel::orderOut() { hide(); }
