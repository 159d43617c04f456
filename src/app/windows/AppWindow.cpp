#include "app/windows/AppWindow.h"

#include "app/look/NativeWindowDragHandle.h"
#include "platform/ui/HelperWindow.h"
#include "platform/ui/LinuxScreens.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtQuick/QQuickItem>

AppWindow::AppWindow(Style style) : m_style(style) { applyFlags(); }

AppWindow::~AppWindow() {
    if (m_view)
        delete m_view.data();
}

void AppWindow::setStyle(Style style) {
    if (style == m_style)
        return;
    m_style = style;
    applyFlags();
    holdSize(isResizable() ? QSize() : size());
}

void AppWindow::setFloating(bool floating) {
    if (floating == m_floating)
        return;
    m_floating = floating;
    applyFlags();
}

void AppWindow::applyFlags() {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (m_style) {
    case Style::standard:
        f |= Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
        break;
    case Style::dialog:
    case Style::intro:
        f |= Qt::WindowCloseButtonHint;
        break;
    case Style::lockedIntro:
        break;
    }
    if (m_floating)
        f |= Qt::WindowStaysOnTopHint;
    if (f != flags())
        setFlags(f);
    if (handle())
        tellWindowManager();
}

void AppWindow::tellWindowManager() {
    // Qt's hints from the flags would still offer maximising, and without a close button
    // everything: the window manager is told what the window really offers.
    if (!isResizable())
        platform::offerOnlyMoveAndClose(this, m_style != Style::lockedIntro);
}

void AppWindow::releaseWhenClosedFor(int afterMs, std::function<void()> release) {
    m_releaseWhenClosed = std::move(release);
    m_closedTimer.setSingleShot(true);
    m_closedTimer.setInterval(afterMs);
    m_closedTimer.disconnect(this);
    connect(&m_closedTimer, &QTimer::timeout, this, [this] {
        if (!isVisible() && m_releaseWhenClosed)
            m_releaseWhenClosed();
    });
}

void AppWindow::showEvent(QShowEvent* event) {
    m_closedTimer.stop();
    // The native window exists now and is not mapped yet.
    tellWindowManager();
    QQuickWindow::showEvent(event);
}

void AppWindow::holdSize(QSize size) {
    if (isResizable())
        return;
    // Minimum and maximum alike: the window manager offers neither resizing nor maximising.
    setMinimumSize(QSize());
    // Qt's own limit of a window's size: no maximum.
    constexpr int noLimit = (1 << 24) - 1;
    setMaximumSize(QSize(noLimit, noLimit));
    if (!size.isEmpty()) {
        setMinimumSize(size);
        setMaximumSize(size);
    }
}

void AppWindow::setMovableByBackground(bool movable) {
    if (movable == isMovableByBackground())
        return;
    if (!movable) {
        delete m_dragHandle;
        m_dragHandle = nullptr;
        return;
    }
    // Beneath the view: presses the view leaves alone reach it.
    m_dragHandle = new NativeWindowDragHandle(contentItem());
    m_dragHandle->setZ(-1);
    layoutContent();
}

void AppWindow::setContentView(QQuickItem* view) {
    if (view == m_view)
        return;
    if (QQuickItem* old = m_view.data()) {
        m_view = nullptr;
        old->setParentItem(nullptr);
        // Later: the old view may be running one of its own handlers.
        old->deleteLater();
    }
    m_view = view;
    if (!view)
        return;
    view->setParentItem(contentItem());
    view->setParent(this);
    layoutContent();
}

void AppWindow::setContentSize(platform::Size size) {
    const QSize wanted(qRound(size.width), qRound(size.height));
    m_placedSize = wanted;
    holdSize(wanted);
    if (wanted != this->size())
        resize(wanted);
    layoutContent();
}

void AppWindow::layoutContent() {
    const QSizeF area(width(), height());
    if (m_view) {
        m_view->setPosition(QPointF(0, 0));
        m_view->setSize(area);
    }
    if (m_dragHandle) {
        m_dragHandle->setPosition(QPointF(0, 0));
        m_dragHandle->setSize(area);
    }
}

platform::Rect AppWindow::frame() const { return platform::LinuxScreens::toGlobal(QRectF(geometry())); }

void AppWindow::setFrame(const platform::Rect& frame) {
    const QRect wanted = platform::LinuxScreens::toQt(frame).toRect();
    m_placedSize = wanted.size();
    holdSize(wanted.size());
    if (wanted == geometry())
        return;
    setGeometry(wanted);
    layoutContent();
}

void AppWindow::bringForward() {
    show();
    // Windows without a window system (offscreen) have no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    requestActivate();
}

bool AppWindow::userMayClose() const {
    // Without a close button only an explicit yes lets the user's close through.
    if (m_style == Style::lockedIntro)
        return shouldClose && shouldClose();
    return !shouldClose || shouldClose();
}

void AppWindow::performClose() {
    if (userMayClose())
        closeWindow();
}

void AppWindow::closeWindow() {
    if (!handle()) {
        // Never shown: nothing for the window system to close.
        Q_EMIT willClose();
        return;
    }
    m_closingWithoutAsking = true;
    close();
    m_closingWithoutAsking = false;
}

void AppWindow::closeEvent(QCloseEvent* event) {
    if (!m_closingWithoutAsking && !userMayClose()) {
        event->ignore();
        return;
    }
    Q_EMIT willClose();
    QQuickWindow::closeEvent(event);
    if (m_releaseWhenClosed)
        m_closedTimer.start();
}

void AppWindow::keyPressEvent(QKeyEvent* event) {
    // A key event comes accepted and stays so when no item has the focus: only an item's own
    // acceptance may keep the window's answer from it.
    event->ignore();
    QQuickWindow::keyPressEvent(event);
    // ⌘W of the window menu, when the view has no use for the keys; in our windows ⌘ is Ctrl. (A
    // shortcut object would not do: a widget application matches shortcuts of widget windows only.)
    // Escape the view left alone is the dialog's cancel: one layer, the window itself.
    const bool cancels = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
                         (m_style == Style::dialog || m_style == Style::intro);
    if (!event->isAccepted() && (cancels || event->matches(QKeySequence::Close))) {
        event->accept();
        performClose();
    }
}

void AppWindow::resizeEvent(QResizeEvent* event) {
    QQuickWindow::resizeEvent(event);
    layoutContent();
    // The window system reports our own placements later too; only other sizes are the user's.
    if (isVisible() && event->size() != m_placedSize)
        Q_EMIT userResized();
}
