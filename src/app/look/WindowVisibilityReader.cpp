#include "app/look/WindowVisibilityReader.h"

#include "platform/core/MainQueue.h"

#include <QtQuick/QQuickWindow>

WindowVisibilityReader::WindowVisibilityReader(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // A parent given here sets the window before this class can hear of it.
    watchWindow(window());
    reportVisibility();
}

WindowVisibilityReader::~WindowVisibilityReader() { stop(); }

void WindowVisibilityReader::reportVisibility() {
    if (m_stopped || m_pending)
        return;
    m_pending = true;
    platform::MainQueue::post([self = QPointer<WindowVisibilityReader>(this)] {
        if (self)
            self->check();
    });
}

void WindowVisibilityReader::stop() {
    m_stopped = true;
    m_pending = false;
    watchWindow(nullptr);
}

void WindowVisibilityReader::check() {
    m_pending = false;
    if (m_stopped)
        return;
    QQuickWindow* w = window();
    const bool visible = isVisible() && w && w->isVisible() && w->isExposed() &&
                         w->visibility() != QWindow::Minimized && w->visibility() != QWindow::Hidden;
    if (m_reported == visible)
        return;
    m_reported = visible;
    Q_EMIT change(visible);
}

void WindowVisibilityReader::watchWindow(QQuickWindow* window) {
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void WindowVisibilityReader::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (m_stopped)
        return;
    if (change == ItemSceneChange) {
        watchWindow(data.window);
        reportVisibility();
    } else if (change == ItemVisibleHasChanged) {
        reportVisibility();
    }
}

bool WindowVisibilityReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            reportVisibility();
            break;
        default:
            break;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}
